#pragma once
// The engine's input as the application runs it, for a test world: the world's Input service,
// polled at the start of every frame so each frame sees the events a test pushed before it, and
// optionally bound as the shipped game binds it.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

class InputPoll final : public EngineSystem {
public:
    InputPoll(World& world, Input& input)
        : world_(world)
        , input_(input) {
        world.services().set<Input>(&input);
        world.addSystem(this);
    }
    ~InputPoll() override {
        world_.removeSystem(this);
        world_.services().set<Input>(nullptr);
    }
    InputPoll(const InputPoll&) = delete;
    InputPoll& operator=(const InputPoll&) = delete;

    int order() const override { return -100; }
    void beginFrame(float dt) override { input_.beginFrame(dt); }

private:
    World& world_;
    Input& input_;
};

// The game's default bindings (assets/input.json) applied to `input`.
inline void useProjectBindings(Input& input) {
    InputSettings settings;
    std::string error;
    EXPECT_TRUE(loadSettingsFile(std::string(VYR_TEST_ASSETS) + "/input.json", settings, error))
        << error;
    input.applySettings(settings);
}

} // namespace vyr::test
