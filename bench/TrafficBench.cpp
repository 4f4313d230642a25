// What traffic costs per fixed step: 20 traffic cars driving a loop of road nodes (each with its
// driver watching the road ahead and its controller working engine, gearbox and wheels), beside
// the same 20 cars on bare wheels driving circles on a fixed torque, so the difference is the
// kit's own share.
// Both include the physics step; "per car" divides the step by the car count.

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kits/traffic/CarController.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kCars = 20;
constexpr float kStep = 0.02f;

struct TrafficScene {
    vyr::World world;
    vyr::PhysicsWorld physics{world};
    std::vector<vyr::GameObject*> nodes;

    explicit TrafficScene(bool traffic) {
        vyr::GameObject& ground = world.createObject("Ground");
        auto* g = ground.addComponent<vyr::BoxCollider>();
        g->size = {600, 2, 600};
        g->center = {0, -1, 0};
        // A 240 x 160 m rectangle with its corners cut, 16 nodes.
        const float a = 120, b = 80, c = 20;
        const vyr::Vector3 corners[8] = {{-b + c, 0, -a}, {b - c, 0, -a}, {b, 0, -a + c},
                                         {b, 0, a - c},   {b - c, 0, a},  {-b + c, 0, a},
                                         {-b, 0, a - c},  {-b, 0, -a + c}};
        for (int i = 0; i < 16; ++i) {
            const vyr::Vector3 p =
                i % 2 == 0 ? corners[i / 2] : (corners[i / 2] + corners[(i / 2 + 1) % 8]) * 0.5f;
            vyr::GameObject& n = world.createObject("Node " + std::to_string(i), nullptr, false);
            n.transform().setPosition(p);
            auto* road = n.addComponent<vyr::RoadNode>();
            road->mode = "TwoWay";
            nodes.push_back(&n);
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            auto* road = nodes[i]->getComponent<vyr::RoadNode>();
            road->nextNode = &nodes[(i + 1) % nodes.size()]->transform();
            road->previousNode = &nodes[(i + nodes.size() - 1) % nodes.size()]->transform();
        }
        for (vyr::GameObject* n : nodes)
            world.release(*n);
        for (int i = 0; i < kCars; ++i)
            addCar(i, traffic);
    }

    // Cars spread over the nodes, in the right lane, facing the next node.
    void addCar(int i, bool traffic) {
        const size_t at = size_t(i * 16 / kCars);
        vyr::Transform& here = nodes[at]->transform();
        vyr::Transform& next = nodes[(at + 1) % nodes.size()]->transform();
        vyr::Vector3 dir = next.position() - here.position();
        dir.y = 0;
        dir = dir.normalized();
        const vyr::Vector3 right{dir.z, 0, -dir.x};
        vyr::GameObject& o = world.createObject("Car " + std::to_string(i), nullptr, false);
        o.transform().setPositionAndRotation(here.position() + right * 2 +
                                                 vyr::Vector3{0, 0.75f, 0},
                                             vyr::Quaternion::lookRotation(dir));
        o.addComponent<vyr::RigidBody>()->mass = 1500;
        o.addComponent<vyr::BoxCollider>()->size = {1.8f, 0.8f, 4};
        vyr::CarController* controller = nullptr;
        if (traffic) {
            auto* driver = o.addComponent<vyr::TrafficDriver>();
            driver->currentNode = &here;
            driver->nextNode = &next;
            controller = o.addComponent<vyr::CarController>();
        }
        const vyr::Vector3 mounts[4] = {
            {-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
        for (int k = 0; k < 4; ++k) {
            vyr::GameObject& w = world.createObject("Wheel", &o.transform());
            w.transform().setLocalPosition(mounts[k]);
            auto* wheel = w.addComponent<vyr::WheelCollider>();
            wheel->radius = 0.35f;
            if (controller)
                (k < 2 ? controller->frontWheels : controller->backWheels).push_back(wheel);
            else if (k >= 2)
                wheel->motorTorque = 150;
            else
                wheel->steerAngle = 10; // circles, so they stay on the ground
        }
        world.release(o);
    }

    void step() { world.frame(kStep); }
};

void run(benchmark::State& state, bool traffic) {
    TrafficScene scene(traffic);
    for (int i = 0; i < 250; ++i) // up to speed and spread along the road
        scene.step();
    for (auto _ : state)
        scene.step();
    state.counters["per car"] = benchmark::Counter(
        double(kCars), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TrafficStep(benchmark::State& state) {
    run(state, true);
}
void BM_BareCarsStep(benchmark::State& state) {
    run(state, false);
}

BENCHMARK(BM_TrafficStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCarsStep)->Unit(benchmark::kMicrosecond);

} // namespace
