// What the physics layer costs over bare Bullet with cars on wheels: 200 boxes and balls tumbling
// onto a ground plane and 10 four-wheeled cars driving circles, 1,000 fixed steps, once through
// the game's World, physics components and wheel colliders, once as the same bodies in a bare
// Bullet world with the cars on Bullet's own raycast vehicle. "ratio" is layer time over bare
// time (goal: under 1.25); the two halves of the scene run on their own too.

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
constexpr float kCarMass = 1500;
constexpr float kWheelRadius = 0.35f;
constexpr float kMotorTorque = 300; // N·m per wheel
constexpr float kSteer = 10;        // degrees, front wheels
const btVector3 kCarHalfSize(0.9f, 0.4f, 2.0f);
// The first two mounts are the front pair (positive z). Both scenes rely on that order, since they
// steer the wheels with index below 2.
const btVector3 kWheelMounts[4] = {
    {-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};

// The same layout in both worlds: a loose grid of boxes and balls in layers above the ground.
btVector3 bodyPosition(int i) {
    // Integer division gives each layer 100 bodies in ten by ten columns, 2.5 m apart and 1.5 m
    // above the layer below. Body 137 is at x 7 * 2.5 - 12 = 5.5, y 1 + 1 * 1.5 = 2.5 and z 3 *
    // 2.5 - 12 = -4.5.
    return {float(i % 10) * 2.5f - 12, 1 + float(i / 100) * 1.5f, float((i / 10) % 10) * 2.5f - 12};
}
bool isBall(int i) {
    return i % 2 == 1;
}
btVector3 carPosition(int i) {
    // Ten cars stand 12 m apart from x -54 to 54. At z 40 they start well clear of the grid, whose
    // last row is at z 10.5.
    return {float(i) * 12 - 54, 0.8f, 40};
}

struct LayerScene {
    vyr::World world;
    vyr::PhysicsWorld physics{world};

    LayerScene(int bodies, int cars) {
        vyr::GameObject& ground = world.createObject("Ground");
        // Size is in full extents, so the box spans y -2 to 0 and its top is the plane y 0, like
        // the bare scene's ground.
        auto* g = ground.addComponent<vyr::BoxCollider>();
        g->size = {400, 2, 400};
        g->center = {0, -1, 0};
        for (int i = 0; i < bodies; ++i) {
            // The final false pairs with release() below: position, mass and collider are set
            // before the body is handed over.
            vyr::GameObject& o = world.createObject("Body " + std::to_string(i), nullptr, false);
            const btVector3 p = bodyPosition(i);
            o.transform().setPosition({p.x(), p.y(), p.z()});
            o.addComponent<vyr::RigidBody>()->mass = 10;
            if (isBall(i))
                o.addComponent<vyr::SphereCollider>();
            else
                o.addComponent<vyr::BoxCollider>();
            world.release(o);
        }
        for (int i = 0; i < cars; ++i) {
            vyr::GameObject& o = world.createObject("Car " + std::to_string(i), nullptr, false);
            const btVector3 p = carPosition(i);
            o.transform().setPosition({p.x(), p.y(), p.z()});
            o.addComponent<vyr::RigidBody>()->mass = kCarMass;
            // BoxCollider takes full extents where Bullet's box shape takes half extents, hence
            // the doubling: 0.9 becomes 1.8.
            o.addComponent<vyr::BoxCollider>()->size = {2 * kCarHalfSize.x(), 2 * kCarHalfSize.y(),
                                                        2 * kCarHalfSize.z()};
            for (int w = 0; w < 4; ++w) {
                vyr::GameObject& wheel = world.createObject("Wheel", &o.transform());
                const btVector3& m = kWheelMounts[w];
                wheel.transform().setLocalPosition({m.x(), m.y(), m.z()});
                auto* wc = wheel.addComponent<vyr::WheelCollider>();
                wc->radius = kWheelRadius;
                wc->motorTorque = kMotorTorque;
                wc->steerAngle = w < 2 ? kSteer : 0;
            }
            world.release(o);
        }
        // Done in the constructor so that its cost stays out of the timed run().
        physics.syncTransforms();
    }
    void run() {
        for (int i = 0; i < kSteps; ++i)
            world.frame(kStep);
    }
};

// Member order matters: the world is built from pointers to the four members before it, and the
// raycaster from a pointer to the world. The shapes are declared before the bodies that point at
// them, so they are destroyed after them.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(200, 1, 200)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ballShape{0.5f};
    btBoxShape carShape{kCarHalfSize};
    btRaycastVehicle::btVehicleTuning tuning;
    btDefaultVehicleRaycaster raycaster{&dynamics};
    std::vector<std::unique_ptr<btRigidBody>> rigidBodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    // Mass 0 leaves the inertia at zero, which makes the body static in Bullet; the ground relies
    // on this. The world does not own the body, the vector does. The returned reference survives
    // growth of the vector, because only the unique_ptrs move.
    btRigidBody& addBody(btCollisionShape& shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        rigidBodies.push_back(std::make_unique<btRigidBody>(info));
        dynamics.addRigidBody(rigidBodies.back().get());
        return *rigidBodies.back();
    }

    BareScene(int bodies, int cars) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        dynamics.setForceUpdateAllAabbs(false); // as ours: sleeping things keep their boxes
        addBody(groundShape, 0, btVector3(0, -1, 0));
        // The cast gives both arms of the conditional the common base type; a sphere and a box
        // shape do not convert to each other.
        for (int i = 0; i < bodies; ++i)
            addBody(isBall(i) ? static_cast<btCollisionShape&>(ballShape) : boxShape, 10,
                    bodyPosition(i));
        for (int i = 0; i < cars; ++i) {
            btRigidBody& chassis = addBody(carShape, kCarMass, carPosition(i));
            // A chassis that fell asleep would no longer be simulated, and its car would drop out
            // of the measured work.
            chassis.setActivationState(DISABLE_DEACTIVATION);
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, &raycaster);
            // Axis indices for right, up and forward: x, y and z.
            vehicle->setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                vehicle->addWheel(kWheelMounts[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                  kWheelRadius, tuning, w < 2);
                // Bullet wants a force at the tyre where the wheel collider takes a torque, so 300
                // N·m over 0.35 m gives about 857 N. Steering is in radians here and in degrees in
                // the layer. Both values are set once and hold for the whole run.
                vehicle->applyEngineForce(kMotorTorque / kWheelRadius, w);
                vehicle->setSteeringValue(w < 2 ? btRadians(kSteer) : 0, w);
            }
            // As an action the vehicle is updated within every step. The world keeps only the raw
            // pointer, so ownership goes to the vector on the next line.
            dynamics.addAction(vehicle.get());
            vehicles.push_back(std::move(vehicle));
        }
    }
    // Vehicles and bodies are destroyed before the world, as they are declared after it. They must
    // be taken out first, or the world's own destructor would walk over freed bodies.
    ~BareScene() {
        for (auto& v : vehicles)
            dynamics.removeAction(v.get());
        for (auto& b : rigidBodies)
            dynamics.removeRigidBody(b.get());
    }
    void run() {
        // With zero substeps allowed, Bullet advances exactly once by the time passed in and
        // accumulates no remainder. Each call is therefore one 0.02 s step, as many as the layer's
        // frames.
        for (int i = 0; i < kSteps; ++i)
            dynamics.stepSimulation(kStep, 0, kStep);
    }
};

double secondsOf(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_VehicleStepLayerVsBareBullet(benchmark::State& state) {
    double layer = 0;
    double bare = 0;
    for (auto _ : state) {
        // Both scenes are built anew in each iteration, so each run starts from the untouched
        // layout, and building them is not timed.
        LayerScene ours(int(state.range(0)), int(state.range(1)));
        BareScene theirs(int(state.range(0)), int(state.range(1)));
        const double l = secondsOf([&] { ours.run(); });
        const double b = secondsOf([&] { theirs.run(); });
        // Only the layer's time becomes the benchmark's reported time; the bare time shows up in
        // the counters alone.
        state.SetIterationTime(l);
        layer += l;
        bare += b;
    }
    const double n = double(state.iterations());
    state.counters["layer_ms"] = layer / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    // A ratio of totals, not a mean of ratios: 600 ms against 500 ms over the five iterations
    // gives 1.2.
    state.counters["ratio"] = layer / bare;
}
BENCHMARK(BM_VehicleStepLayerVsBareBullet)
    ->ArgNames({"bodies", "cars"})
    ->Args({200, 10})
    ->Args({200, 0})
    ->Args({0, 10})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
