#pragma once
// The drive lab: one vehicle from assets/templates/ driven headless by the engine's own frame
// loop and physics on a flat test ground (with a steepening ramp for the climb), through one of
// the lab's manoeuvres, writing a trace of every physics step and a summary line of what it
// measured. It is the ground vehicles' tuning bench, the counterpart of the flight lab.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "tools/drivelab/DriveLabOptions.h"
#include "tools/drivelab/DriveManoeuvre.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace vyr {

class AnimationSystem;
class PhysicsWorld;
class RigidBody;
class VehicleController;

class DriveLab {
public:
    explicit DriveLab(DriveLabOptions options);
    ~DriveLab();

    // The whole command: set up, drive, write the trace and print the summary. The process
    // exit code: 0 done, 1 the trace could not be written, 2 bad input (with one line on
    // standard error).
    int run();

    // In steps, for tests: builds the world and the vehicle (0, or the exit code with `error`
    // set), then runs frames of the virtual clock until finished().
    int setUp(std::string& error);
    void frame();
    bool finished() const;
    World& world() { return world_; }
    VehicleController* vehicle() const { return vehicle_.get(); }
    const DriveSummary& summary() const;
    std::string summaryLine() const;
    // The rows so far (all of them in steps; run() streams them to the file as it goes).
    const std::string& trace() const { return trace_; }
    static const char* traceHeader();

private:
    // After every physics step: the manoeuvre measures and drives, and the trace gets a row.
    class Recorder final : public EngineSystem {
    public:
        explicit Recorder(DriveLab& lab)
            : lab_(lab) {}
        int order() const override { return 1000; }
        void dispatchPhysicsCallbacks() override { lab_.afterStep(); }

    private:
        DriveLab& lab_;
    };

    void buildGround();
    void buildRamp(int layer);
    void afterStep();
    double seconds() const;

    DriveLabOptions options_;
    World world_;
    Recorder recorder_{*this};
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimationSystem> animation_; // the seated driver's animator, as in the city
    Ref<VehicleController> vehicle_;
    Ref<RigidBody> body_;
    std::optional<DriveManoeuvre> manoeuvre_;
    float settled_ = 0; // s the vehicle has stood on its springs before the test begins
    bool begun_ = false;
    std::string trace_;
    std::ofstream* traceFile_ = nullptr; // run() only: where full buffers of rows go
};

} // namespace vyr
