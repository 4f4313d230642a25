#pragma once
// The world every test plays in: the engine's World with an in-memory profile as its Prefs
// service, run frame by frame on the virtual clock. A folder's fixture derives from it (beside
// testing::Test) and adds only the services and scene parts of its own subject.

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ProjectSettings.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefs.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

class TestWorld {
public:
    TestWorld() { world.services().set<Prefs>(&prefs); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Frames of `length` seconds of real time each (frameTime when not given).
    void frames(int count, double length) {
        for (int i = 0; i < count; ++i)
            world.frame(length);
    }
    void frames(int count) { frames(count, frameTime); }
    // Frames of frameTime until `s` seconds have passed, to the nearest whole frame.
    void seconds(double s) { frames(int(s / frameTime + 0.5)); }
    // Whole fixed steps, one per frame, so real time and the fixed clock advance together.
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            const uint64_t before = world.time().fixedStepCount();
            world.frame(fixedStep());
            EXPECT_EQ(world.time().fixedStepCount(), before + 1) << "a frame ran no fixed step";
        }
    }
    float fixedStep() const { return world.time().fixedDeltaTime(); }
    // Frames of frameTime until done() holds, for at most `limit` seconds; false when it never
    // did.
    template <class Done>
    bool runUntil(Done done, double limit = 20) {
        for (int i = 0; i < int(limit / frameTime + 0.5); ++i) {
            if (done())
                return true;
            frames(1);
        }
        return done();
    }
    // The shipped project's tags, layers and layer collisions, and templates and scenes read
    // from `assetRoot` (the shipped assets unless a test writes its own).
    void useProjectAssets(const std::string& assetRoot = VYR_TEST_ASSETS) {
        std::string error;
        EXPECT_TRUE(world.settings().load(std::string(VYR_TEST_ASSETS) + "/project.json", error))
            << error;
        world.scenes().setAssetRoot(assetRoot);
    }
    // A reference to the template of that name, as a scene's template field holds it; the test
    // fails when the assets have none.
    TemplateRef templateNamed(const std::string& name) {
        std::string error;
        TemplateRef ref;
        ref.name = name;
        ref.target = world.scenes().templates().get(name, error);
        EXPECT_NE(ref.target, nullptr) << error;
        return ref;
    }

    // A frame's real length: a headless run's 1/60 s unless the fixture picks another (a fixed
    // step, so each frame is one; a quarter second, so clip times land on exact values).
    double frameTime = 1.0 / 60;
    MemoryPrefs prefs; // declared first: the world ends before the profile it writes to
    World world;
};

} // namespace vyr::test
