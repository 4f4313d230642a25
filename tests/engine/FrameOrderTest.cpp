#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyr::test {
namespace {

Routine noteAfterNextFrame() {
    co_await NextFrame{};
    note("routine:NextFrame");
}

Routine noteAfterTwoFixedSteps() {
    for (int i = 0; i < 2; ++i) {
        co_await NextFixedStep{};
        note("routine:NextFixedStep");
    }
}

// One frame with every phase busy: two fixed steps, a component starting in a fixed step and
// one enabled during a FixedUpdate, a scheduled call, both kinds of routine, a deferred destroy
// and a scene switch. The journal of that frame is the frame pipeline's order.
const char* const wholeFrame[] = {
    "system:input",
    // fixed step 1
    "B:Start",
    "A:FixedUpdate",
    "B:FixedUpdate",
    "system:physics",
    "system:contacts",
    "routine:NextFixedStep",
    // fixed step 2: A's FixedUpdate activates C
    "A:FixedUpdate",
    "C:Awake",
    "C:OnEnable",
    "B:FixedUpdate",
    "system:physics",
    "system:contacts",
    "routine:NextFixedStep",
    // pending Starts, Update
    "C:Start",
    "A:Update",
    "B:Update",
    "C:Update",
    // scheduled calls, routines
    "scheduled:call",
    "routine:NextFrame",
    // animation, LateUpdate, visibility, render
    "system:animate",
    "A:LateUpdate",
    "B:LateUpdate",
    "C:LateUpdate",
    "system:visibility",
    "system:render",
    // deferred destroys
    "D:OnDisable",
    "D:OnDestroy",
    // scene switch: the old scene ends root by root, the new one wakes, then the event
    "C:OnDisable",
    "C:OnDestroy",
    "A:OnDisable",
    "A:OnDestroy",
    "B:OnDisable",
    "B:OnDestroy",
    "system:sceneUnloaded",
    "N:Awake",
    "N:OnEnable",
    "event:sceneLoaded Next",
};

class FrameOrderTest : public EngineTest {};

TEST_F(FrameOrderTest, phasesRunInTheFramePipelineOrder) {
    ScratchDir assets;
    assets.write("build.json", R"({"scenes": [{"name": "Next", "file": "scenes/Next.json"}]})");
    assets.write("scenes/Next.json",
                 R"({"objects": [{"name": "N", "components": [{"type": "Probe",
                     "logTicks": false}]}]})");
    SceneManager& scenes = world.scenes();
    scenes.setAssetRoot(assets.path());
    std::string error;
    ASSERT_TRUE(scenes.loadBuildList(assets.path() / "build.json", error)) << error;
    scenes.sceneLoaded.subscribe(
        [](const std::string& name, int) { note("event:sceneLoaded " + name); });
    RecordingSystem system;
    world.addSystem(&system);

    GameObject& c = world.createObject("C");
    c.setActive(false);
    c.addComponent("Probe");
    Probe& a = spawnProbe("A", nullptr, [&](Probe& p) {
        p.on(Hook::FixedUpdate, [&](Probe& self) {
            if (self.time().fixedStepCount() == 2)
                c.setActive(true);
        });
    });
    Probe& d = spawnProbe("D", nullptr, [](Probe& p) { p.logTicks = false; });
    world.frame(0.01); // A and D start; no fixed step yet

    spawnProbe("B");
    a.schedule("call", 0, [] { note("scheduled:call"); });
    a.startRoutine(noteAfterNextFrame());
    a.startRoutine(noteAfterTwoFixedSteps());
    world.destroy(d.gameObject());
    ASSERT_TRUE(scenes.loadScene("Next"));
    journal().clear();

    world.frame(0.03); // two fixed steps
    EXPECT_EQ(journal(), std::vector<std::string>(std::begin(wholeFrame), std::end(wholeFrame)));
    EXPECT_EQ(scenes.activeSceneName(), "Next");
    world.removeSystem(&system);
}

TEST_F(FrameOrderTest, systemsRunByTheirOrderWithinEachPhase) {
    struct Ordered : EngineSystem {
        int rank;
        std::string label;
        Ordered(int r, std::string l)
            : rank(r)
            , label(std::move(l)) {}
        int order() const override { return rank; }
        void beginFrame(float) override { note(label + ":input"); }
        void render() override { note(label + ":render"); }
    };
    Ordered late(10, "late"), early(-5, "early"), middle(0, "middle");
    world.addSystem(&late);
    world.addSystem(&early);
    world.addSystem(&middle);
    world.frame(0.01);
    world.removeSystem(&middle);
    world.frame(0.01);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"early:input", "middle:input", "late:input", "early:render",
                                        "middle:render", "late:render", "early:input", "late:input",
                                        "early:render", "late:render"}));
    world.removeSystem(&late);
    world.removeSystem(&early);
}

} // namespace
} // namespace vyr::test
