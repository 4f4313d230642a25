#pragma once
// The flight lab: one aircraft from assets/aircraft/ flown headless by the engine's own frame
// loop and physics over a flat ground with a long runway along +z from the origin, with its
// channels held, a script or a control law, writing a trace of every physics step.

#include "platform/app/Console.h"
#include "platform/app/ScriptRunner.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputPoll.h"
#include "tools/flightlab/FlightLabOptions.h"

#include <fstream>
#include <memory>
#include <string>

namespace vyr {

class GAircraft;
class PhysicsWorld;

class FlightLab {
public:
    // The runway: its length along +z from the origin and its width, metres.
    static constexpr float runwayLength = 3000;
    static constexpr float runwayWidth = 40;

    explicit FlightLab(FlightLabOptions options);
    ~FlightLab();

    // The whole command: set up, fly, write the trace. The process exit code: 0 done, 1 the
    // trace could not be written, 2 bad input (with one line on standard error), 3 the flight
    // stopped on a state that is not a number (the aircraft's error line on standard error).
    int run();

    // In steps, for tests and benchmarks: builds the world and the aircraft (0, or the exit
    // code with `error` set), then runs frames of the virtual clock.
    int setUp(std::string& error);
    void frame();
    bool finished() const;
    World& world() { return world_; }
    GAircraft* aircraft() const { return aircraft_.get(); }
    // The rows so far (all of them in steps; run() streams them to the file as it goes).
    const std::string& trace() const { return trace_; }
    static const char* traceHeader();

private:
    // Writes one trace row after every physics step, once the bodies have moved.
    class Recorder final : public EngineSystem {
    public:
        explicit Recorder(FlightLab& lab)
            : lab_(lab) {}
        int order() const override { return int(SystemOrder::Recorder); }
        void dispatchPhysicsCallbacks() override { lab_.recordRow(); }

    private:
        FlightLab& lab_;
    };

    void buildGround();
    void holdChannels();
    void recordRow();

    FlightLabOptions options_;
    World world_;
    Input input_;
    InputPoll inputFeed_{input_}; // feeds the script's inputs in
    Recorder recorder_{*this};
    std::unique_ptr<PhysicsWorld> physics_;
    Console console_{world_};
    ScriptRunner script_;
    Ref<GAircraft> aircraft_;
    std::string trace_;
    std::ofstream* traceFile_ = nullptr; // run() only: where full buffers of rows go
};

} // namespace vyr
