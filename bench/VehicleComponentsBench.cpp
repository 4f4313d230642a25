// A headless frame of the city's vehicle components in steady play: traffic cars and bikes
// holding their drivers in the seat, police drivers walking to their door handles to aim, and
// fire-brigade vehicles with their fire button held (which never fire). Their per-frame work must
// not allocate: the tests' allocation counter, linked into every bench, counts heap allocations
// during the timed frames and this program reports them per frame.

#include "game/GameTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/AllocationCounter.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using vyr::GameObject;
using vyr::Transform;
using vyr::Vector3;

struct Street {
    vyr::World world;
    vyr::AnimationSystem animation{world};
    std::vector<GameObject*> vehicles;
    int frame = 0;

    Street(int cars, int police, int fireEngines, int bikes) {
        vyr::registerGameTypes();
        for (int i = 0; i < cars + police + fireEngines; ++i) {
            vyr::CarComponents& car = vehicle<vyr::CarComponents>("Car " + std::to_string(i), i);
            car.door = child(car.gameObject(), "Door", {-0.9f, 0.3f, 0.8f});
            if (i >= cars + police) {
                car.myVehicle = vyr::vehicleType::FireBrigade;
                car.canShoot = true;
            }
        }
        for (int i = 0; i < bikes; ++i)
            vehicle<vyr::BikeComponents>("Bike " + std::to_string(i), cars + police + i);
        world.frame(1.0 / 60);
        // Police drivers out of their seats to aim (what getOff_Aim leaves, without the
        // removal 10 s later, which is an event and not steady play).
        for (int i = cars; i < cars + police; ++i) {
            auto* car = vehicles[size_t(i)]->getComponent<vyr::CarComponents>();
            car->driving = false;
            car->Anim->setBool("Driving", false);
            car->Anim->setBool("Police", true);
        }
    }

    Transform* child(GameObject& parent, const std::string& name, Vector3 local) {
        GameObject& o = world.createObject(name, &parent.transform());
        o.transform().setLocalPosition(local);
        return &o.transform();
    }

    template <class C>
    C& vehicle(const std::string& name, int index) {
        GameObject& root = world.createObject(name, nullptr, false);
        root.transform().setPosition({float(index % 20) * 8, 0, float(index / 20) * 12});
        auto* c = root.addComponent<C>();
        c->handleTrigger = child(root, "Door Handle", {-2, 0, 0.5f});
        c->sitPoint = child(root, "Sit Point", {-0.4f, 0.2f, 0.1f});
        Transform* driver = child(root, "Driver", {});
        driver->gameObject().addComponent<vyr::Animator>()->controller = "TrafficDriver";
        c->driver = driver;
        world.release(root);
        vehicles.push_back(&root);
        return *c;
    }

    void step() {
        ++frame;
        // The traffic moves on, so every seated driver follows a new seat pose.
        for (GameObject* v : vehicles)
            v->transform().setPosition(v->transform().position() + Vector3{0, 0, 0.1f});
        world.frame(1.0 / 60);
    }
};

void VehicleComponentsFrame(benchmark::State& state) {
    Street street(40, 10, 5, 20);
    for (int i = 0; i < 60; ++i)
        street.step(); // lists and caches settle
    const vyr::test::AllocationCounter allocations;
    for (auto _ : state) {
        street.step();
        benchmark::DoNotOptimize(street.vehicles.front()->transform().position());
    }
    const size_t allocated = allocations.count();
    state.counters["allocationsPerFrame"] = double(allocated) / double(state.iterations());
    if (allocated != 0)
        state.SkipWithError("the frame allocated");
}
BENCHMARK(VehicleComponentsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
