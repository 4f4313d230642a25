// What spawning and clearing a 50-object set piece costs (a fairground carousel: a hub, seven
// arms, six seats on each): build from the template, wake, one frame of Update, destroy and the
// end-of-frame reclaim. The second run keeps 10,000 other objects in the world, so any per-spawn
// cost that grows with the city shows up as the difference.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Builds one carousel template in memory, hands it to a world's template library and times
// instantiate, destroy and one frame together as a single iteration. The template refers to its
// spinning component by registered type and sets its fields by name, so the names used in the
// descriptions must match those declared in reflect. A probe spawn before the timed loop proves
// that the template yields the expected objects and field values, and the object count after the
// loop proves that each destroyed carousel was reclaimed.
constexpr int kArms = 7;
constexpr int kSeatsPerArm = 6;
constexpr int kTemplateObjects = 1 + kArms + kArms * kSeatsPerArm;
// 1 hub + 7 arms + 7 * 6 seats = 50. The benchmark's name states this number, so a change to the
// arm or seat count has to stop the build here.
static_assert(kTemplateObjects == 50);
constexpr double kFrameSeconds = 1.0 / 60.0;

// Turns its object about an axis at a configured rate.
class BenchSpinner : public vyr::Component {
public:
    static void reflect(vyr::TypeBuilder<BenchSpinner>& b) {
        b.field("degreesPerSecond", &BenchSpinner::degreesPerSecond)
            .field("axis", &BenchSpinner::axis);
    }

    float degreesPerSecond = 0;
    vyr::Vector3 axis = vyr::Vector3::up();

protected:
    void update() override { transform().rotate(axis, degreesPerSecond * time().deltaTime()); }
};

const vyr::TypeInfo& spinnerType() {
    // The function-local static registers the type on the first call only. Every spinner
    // description, and every later run of the benchmark in this process, reuses the same entry.
    static const vyr::TypeInfo& type =
        vyr::TypeRegistry::global().add<BenchSpinner>("BenchSpinner");
    return type;
}

vyr::ComponentDesc spinner(float degreesPerSecond, vyr::Vector3 axis, std::string pointer) {
    vyr::ComponentDesc c;
    c.type = &spinnerType();
    c.fields.values() = {{"degreesPerSecond", degreesPerSecond},
                         {"axis", {axis.x, axis.y, axis.z}}};
    c.pointer = std::move(pointer);
    return c;
}

std::unique_ptr<vyr::Template> carousel() {
    auto t = std::make_unique<vyr::Template>();
    t->name = "BenchCarousel";
    t->file = "bench/BenchCarousel";
    vyr::ObjectDesc& hub = t->root;
    hub.name = "Carousel";
    hub.file = t->file;
    hub.components.push_back(spinner(90, vyr::Vector3::up(), "/components/0"));
    for (int a = 0; a < kArms; ++a) {
        vyr::ObjectDesc arm;
        arm.name = "Arm " + std::to_string(a);
        arm.file = t->file;
        // Spreads the arms evenly over the circle: arm 1 stands at about 51.4 degrees, arm 6 at
        // about 308.6. The float product keeps the division from truncating to whole degrees.
        arm.rotation = {0, 360.0f * float(a) / kArms, 0};
        arm.position = {0, 2, 0};
        arm.components.push_back(spinner(-30, vyr::Vector3::right(),
                                         "/children/" + std::to_string(a) + "/components/0"));
        for (int s = 0; s < kSeatsPerArm; ++s) {
            vyr::ObjectDesc seat;
            seat.name = "Seat " + std::to_string(s);
            seat.file = t->file;
            seat.tag = "Seat";
            seat.position = {0, -0.5f, 1.0f + float(s)};
            arm.children.push_back(std::move(seat));
        }
        // The arm is moved from here, so its spinner and all six seats must already be attached.
        hub.children.push_back(std::move(arm));
    }
    return t;
}

void BM_InstantiateAndDestroy50ObjectTemplate(benchmark::State& state) {
    vyr::World world;
    const auto background = size_t(state.range(0));
    for (size_t i = 0; i < background; ++i)
        world.createObject("Street prop " + std::to_string(i));
    // Ownership of the template passes to the world's library, and the reference to the stored
    // template serves every spawn below.
    const vyr::Template& source = *world.scenes().templates().add(carousel());
    const vyr::Vector3 where{10, 0, -4};
    const vyr::Quaternion facing = vyr::Quaternion::euler(0, 45, 0);

    vyr::GameObject* probe = world.instantiate(source, where, facing);
    const auto* hubSpinner = probe ? probe->getComponent<BenchSpinner>() : nullptr;
    // With 10,000 background objects the count must be 10,050 here. The 90 can only have come from
    // the template's field value, since the member's default is 0.
    if (!hubSpinner || hubSpinner->degreesPerSecond != 90 ||
        world.objectCount() != background + kTemplateObjects) {
        state.SkipWithError("the carousel was not built as described by its template");
        return;
    }
    // The probe has to be gone before timing starts, or its 50 objects would fail the count check
    // after the loop. The frame performs the reclaim.
    world.destroy(*probe);
    world.frame(kFrameSeconds);

    for (auto _ : state) {
        vyr::GameObject* root = world.instantiate(source, where, facing);
        if (!root) {
            state.SkipWithError("instantiate failed");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
        world.destroy(*root);
        world.frame(kFrameSeconds);
    }
    if (world.objectCount() != background) {
        state.SkipWithError("destroyed carousels were not reclaimed");
        return;
    }
    // Items are objects, not carousels: each iteration adds 50.
    state.SetItemsProcessed(state.iterations() * kTemplateObjects);
}
BENCHMARK(BM_InstantiateAndDestroy50ObjectTemplate)->ArgName("background")->Arg(0)->Arg(10000);

} // namespace
