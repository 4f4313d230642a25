#pragma once
// What the animation tests share: the test world, in frames of a quarter second, with the
// animation service reading controllers from a throwaway folder, a component whose operations
// record the animation events that reach it, and log capture so warnings can be checked.

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

#include "support/LogCapture.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vyr::test {

// Records every animation event call as "Op" or "Op:value".
class EventRecorder : public Component {
public:
    static void reflect(TypeBuilder<EventRecorder>& t) {
        t.op("Step", &EventRecorder::step)
            .op("Hit", &EventRecorder::hit)
            .op("Swing", &EventRecorder::swing)
            .op("Say", &EventRecorder::say)
            .op("Vanish", &EventRecorder::vanish)
            .op("Tick", &EventRecorder::tick);
    }
    static void registerOnce() {
        if (!TypeRegistry::global().find("EventRecorder"))
            TypeRegistry::global().add<EventRecorder>("EventRecorder");
    }

    std::vector<std::string> calls;
    int ticks = 0;                  // "Tick" calls, which record nothing else
    std::function<void()> onVanish; // what "Vanish" does besides recording

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    void step() { calls.push_back("Step"); }
    void hit(int amount) { calls.push_back("Hit:" + std::to_string(amount)); }
    void swing(float power) { calls.push_back("Swing:" + std::to_string(power)); }
    void say(const std::string& words) { calls.push_back("Say:" + words); }
    void tick() { ++ticks; }
    void vanish() {
        calls.push_back("Vanish");
        if (onVanish)
            onVanish();
    }
};

class AnimTest : public testing::Test, public TestWorld {
protected:
    AnimTest()
        : system(world) {
        // Quarter-second frames: normalised times of 1 s clips stay exact.
        frameTime = 0.25;
        registerAnimTypes(TypeRegistry::global());
        EventRecorder::registerOnce();
        system.library().setRoot(folder.path());
    }

    // An animator playing `controllerName`, configured before it wakes like a scene's, with an
    // event recorder beside it.
    Animator& spawn(const std::string& controllerName, const std::string& name = "Hero") {
        GameObject& o = world.createObject(name, nullptr, false);
        recorder = o.addComponent<EventRecorder>();
        auto* a = static_cast<Animator*>(o.addComponent("Animator"));
        a->controller = controllerName;
        world.release(o);
        return *a;
    }
    LogCapture log;
    ScratchDir folder;
    AnimationSystem system;
    EventRecorder* recorder = nullptr;
};

} // namespace vyr::test
