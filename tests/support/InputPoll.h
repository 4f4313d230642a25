#pragma once
// The engine's input as the application runs it, for a test world: the world's Input service,
// polled by the engine's own input poll at the start of every frame so each frame sees the events a
// test pushed before it, and optionally bound as the shipped game binds it.

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputPoll.h"
#include "platform/input/InputSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

class WorldInput {
public:
    WorldInput(World& world, Input& input)
        : world_(world)
        , poll_(input) {
        world.services().set<Input>(&input);
        world.addSystem(&poll_);
    }
    ~WorldInput() {
        world_.removeSystem(&poll_);
        world_.services().set<Input>(nullptr);
    }
    WorldInput(const WorldInput&) = delete;
    WorldInput& operator=(const WorldInput&) = delete;

private:
    World& world_;
    InputPoll poll_;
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
