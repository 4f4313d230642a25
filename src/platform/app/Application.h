#pragma once
// The vyrcity program: sets up the world and its services from the command line, runs the frame
// loop in a window (real clock) or headless (virtual clock), and writes the outputs asked for.

#include "platform/app/Console.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/ScriptRunner.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace vyr {

class Prefs;

class Application {
public:
    explicit Application(LaunchOptions options);
    ~Application();

    // The process exit code: 0 done, 1 the game could not start or could not write its outputs,
    // 2 bad input.
    int run();

    World& world() { return world_; }

private:
    // Input is polled at the very start of every frame.
    class InputSystem final : public EngineSystem {
    public:
        explicit InputSystem(Input& input)
            : input_(input) {}
        int order() const override { return -100; }
        void beginFrame(float dt) override { input_.beginFrame(dt); }

    private:
        Input& input_;
    };

    int setUp();
    int runHeadless();
    int runWindow();
    bool shouldStop() const;
    int finish();

    LaunchOptions options_;
    World world_;
    Input input_;
    InputSystem inputSystem_{input_};
    std::unique_ptr<Prefs> prefs_;
    Console console_{world_};
    ScriptRunner script_;
    nlohmann::json recording_ = nlohmann::json::array();
};

} // namespace vyr
