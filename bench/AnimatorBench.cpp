// What the animation service costs per frame for a street full of characters: each animator
// advances its state, tests its transitions and fires its footstep events, while game code
// sets a parameter or two every frame.

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Receives the footstep events, as a sound component would.
class Feet : public vyr::Component {
public:
    // The operation name must match the "FootStep" written in each state's events, since that
    // string is the only link between the animation and this method.
    static void reflect(vyr::TypeBuilder<Feet>& t) { t.op("FootStep", &Feet::footStep); }
    void footStep() { ++steps; }
    int steps = 0;
};

// Transitions name states and parameters by position in these lists, so reordering either one
// silently rewires the graph: state 4 is Hit, parameter 2 is Hitted.
std::shared_ptr<vyr::AnimatorController> walkerController() {
    using namespace vyr;
    auto c = std::make_shared<AnimatorController>();
    c->name = "BenchWalker";
    c->parameters = {{"Speed", AnimatorParameterType::Float},
                     {"Sit", AnimatorParameterType::Bool},
                     {"Hitted", AnimatorParameterType::Trigger}};
    AnimatorLayer layer;
    auto state = [](const char* name, float length, bool loop) {
        AnimatorState s;
        s.name = name;
        s.length = length;
        s.loop = loop;
        s.events = {{0.0f, "FootStep", {}}, {0.5f, "FootStep", {}}};
        return s;
    };
    layer.states = {state("Idle", 2, true), state("Walk", 1, true), state("Run", 0.7f, true),
                    state("Sit", 2, true), state("Hit", 0.6f, false)};
    auto when = [](int target, int parameter, ConditionMode mode, float threshold, float duration) {
        AnimatorTransition t;
        t.target = target;
        t.conditions = {{parameter, mode, threshold}};
        t.duration = duration;
        return t;
    };
    // Speeds of 0, 0.4 and 1.0 fall on different sides of the 0.1 and 0.6 thresholds, so they lead
    // to Idle, Walk and Run. A drop from 1.0 to 0 passes through Walk, as Run has no direct way to
    // Idle.
    layer.states[0].transitions = {when(1, 0, ConditionMode::Greater, 0.1f, 0.15f),
                                   when(3, 1, ConditionMode::If, 0, 0.2f)};
    layer.states[1].transitions = {when(2, 0, ConditionMode::Greater, 0.6f, 0.15f),
                                   when(0, 0, ConditionMode::Less, 0.1f, 0.15f)};
    layer.states[2].transitions = {when(1, 0, ConditionMode::Less, 0.6f, 0.15f)};
    layer.states[3].transitions = {when(0, 1, ConditionMode::IfNot, 0, 0.2f)};
    // Hit ends on its exit time alone, without a condition; a walker still at Speed 1.0 then
    // climbs again from Idle through Walk to Run.
    AnimatorTransition back;
    back.target = 0;
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0.1f;
    layer.states[4].transitions = {back};
    layer.anyState = {when(4, 2, ConditionMode::If, 0, 0.05f)};
    c->layers.push_back(std::move(layer));
    return c;
}

void BM_AnimatorsPerFrame(benchmark::State& state) {
    vyr::registerAnimTypes(vyr::TypeRegistry::global());
    // The registry is global and the benchmark function runs more than once, so the type is added
    // only the first time.
    if (!vyr::TypeRegistry::global().find("BenchFeet"))
        vyr::TypeRegistry::global().add<Feet>("BenchFeet");
    vyr::World world;
    vyr::AnimationSystem animation(world);
    animation.library().add(walkerController());
    std::vector<vyr::Animator*> crowd;
    for (int i = 0; i < state.range(0); ++i) {
        vyr::GameObject& o = world.createObject("Pedestrian " + std::to_string(i), nullptr, false);
        o.addComponent<Feet>();
        auto* a = o.addComponent<vyr::Animator>();
        a->controller = "BenchWalker";
        world.release(o);
        crowd.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < crowd.size(); ++i) {
            // Each walker repeats a 240-frame cycle, shifted by 7 frames from its neighbour, which
            // spreads the transitions over time. Walker 10 starts at phase 70 with Speed 0 and
            // reaches 0.4 ten frames later. With 1000 walkers, four or five are hit in any one
            // frame.
            int phase = (frame + int(i) * 7) % 240;
            crowd[i]->setFloat("Speed", phase < 80 ? 0.0f : phase < 160 ? 0.4f : 1.0f);
            if (phase == 200)
                crowd[i]->setTrigger("Hitted");
        }
        world.frame(1.0 / 60);
        ++frame;
    }
    // One item is one animator advanced by one frame, so the rates for 100 and 1000 compare
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(100)->Arg(1000);

} // namespace
