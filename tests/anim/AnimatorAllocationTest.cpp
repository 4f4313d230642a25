// Animators running, switching states and firing events allocate nothing per frame (the whole
// frame is counted, so the engine around them is held to it too).

#include "anim/AnimTestSupport.h"
#include "support/AllocationCounter.h"

namespace vyr::test {
namespace {

// The states cover looping, one-shot, conditional, any-state and exit-time transitions, all with
// blends. Their events call only Tick, which raises a counter; the recorder's other operations
// append strings and would allocate by themselves.
const char* const kPacer = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Jump", "type": "trigger"},
                 {"name": "Stance", "type": "int"}],
  "layers": [{"name": "Base", "anyState": [{"to": "Jump", "conditions": [{"parameter": "Jump"}],
                                           "duration": 0.1}],
    "states": [
      {"name": "Idle", "length": 0.5, "loop": true,
       "events": [{"time": 0.5, "function": "Tick", "argument": 1}],
       "transitions": [{"to": "Run", "conditions": [
          {"parameter": "Speed", "mode": "greater", "threshold": 0.5},
          {"parameter": "Stance", "mode": "equals", "threshold": 0}], "duration": 0.2}]},
      {"name": "Run", "length": 0.3, "loop": true,
       "events": [{"time": 0.1, "function": "Tick"}],
       "transitions": [{"to": "Idle", "conditions": [
          {"parameter": "Speed", "mode": "less", "threshold": 0.5}], "duration": 0.2}]},
      {"name": "Jump", "length": 0.4,
       "events": [{"time": 0.2, "function": "Tick"}],
       "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]}
    ]}]
})";

TEST_F(AnimTest, AnimatorsAllocateNothingPerFrame) {
    folder.write("Pacer.json", kPacer);
    std::vector<Animator*> crowd;
    std::vector<EventRecorder*> recorders;
    for (int i = 0; i < 50; ++i) {
        crowd.push_back(&spawn("Pacer", "Walker"));
        // Each spawn overwrites the fixture's recorder, so it is saved here for the final sum.
        recorders.push_back(recorder);
    }
    auto drive = [&](int frame) {
        for (size_t i = 0; i < crowd.size(); ++i) {
            // Speed flips every 20 frames, shifted by the walker's index: walker 0 starts to run
            // at frame 20, walker 5 at frame 15. The crowd thus never switches all at once.
            crowd[i]->setFloat("Speed", ((frame + int(i)) / 20) % 2 ? 1.0f : 0.0f);
            if ((frame + int(i)) % 45 == 0)
                crowd[i]->setTrigger("Jump");
        }
        world.frame(1.0 / 60);
    };
    // Two seconds of warm-up take every walker through both speeds and a jump, so buffers can
    // reach their working size before counting starts.
    for (int frame = 0; frame < 120; ++frame)
        drive(frame);
    AllocationCounter counter;
    for (int frame = 120; frame < 480; ++frame)
        drive(frame);
    EXPECT_EQ(counter.count(), 0u);
    int ticks = 0;
    for (EventRecorder* r : recorders)
        ticks += r->ticks;
    // Guards against an empty pass: without events firing, zero allocations would prove little.
    EXPECT_GT(ticks, 1000);
}

// A crowd that has just come in: its first events, a new animator's first, allocate nothing
// either (the queue of a step's events is not grown by the first one to fire).
TEST_F(AnimTest, NewAnimatorsFireTheirFirstEventsWithoutAllocating) {
    folder.write("Pacer.json", kPacer);
    frameTime = 1.0 / 60;
    std::vector<EventRecorder*> recorders;
    for (int i = 0; i < 10; ++i) {
        spawn("Pacer", "Newcomer");
        recorders.push_back(recorder);
    }
    frames(1);
    AllocationCounter counter;
    frames(60);
    EXPECT_EQ(counter.count(), 0u);
    for (EventRecorder* r : recorders)
        EXPECT_GE(r->ticks, 1) << "every newcomer's Idle ticked at half a second";
}

} // namespace
} // namespace vyr::test
