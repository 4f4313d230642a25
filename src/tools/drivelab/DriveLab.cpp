#include "tools/drivelab/DriveLab.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/kits/traffic/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace vyr {

namespace fs = std::filesystem;

namespace {

// The vehicle drops onto its springs and settles for this long before the test's clock starts.
constexpr float settleTime = 1;
// Where the vehicle is placed: this high above its start point, so its wheels hang clear.
constexpr float dropHeight = 1.2f;

fs::path assetFolder(const DriveLabOptions& options) {
    return options.assets.empty() ? defaultAssetFolder() : fs::path(options.assets);
}

} // namespace

DriveLab::DriveLab(DriveLabOptions options)
    : options_(std::move(options)) {}

DriveLab::~DriveLab() {
    world_.removeSystem(&recorder_);
}

const char* DriveLab::traceHeader() {
    return "time,phase,x,y,z,speed,lateral,yawRate,lean,accelerator,steering,brake,gear,rpm,"
           "drivenSlip";
}

double DriveLab::seconds() const {
    return options_.seconds > 0 ? options_.seconds : defaultDriveSeconds(options_.test);
}

int DriveLab::setUp(std::string& error) {
    const fs::path assets = assetFolder(options_);
    std::error_code ignored;
    const fs::path folder = assets / "templates";
    if (!fs::is_directory(folder, ignored)) {
        error = "no templates folder in \"" + assets.string() + "\": pass --assets DIR";
        return 2;
    }
    if (!fs::is_regular_file(folder / (options_.vehicle + ".json"), ignored)) {
        error = "no vehicle \"" + options_.vehicle + "\" in " + folder.string();
        return 2;
    }
    if (!world_.settings().load((assets / "project.json").string(), error))
        return 2;
    physics_ = std::make_unique<PhysicsWorld>(world_);
    world_.addSystem(&recorder_);
    buildGround();

    // The scene manager's library, so a vehicle's own templates (a tank's shell) load too.
    world_.scenes().setAssetRoot(assets);
    animation_ = std::make_unique<AnimationSystem>(world_);
    const Template* t = world_.scenes().templates().get(options_.vehicle, error);
    if (!t)
        return 2;
    GameObject* root = world_.instantiate(
        *t, DriveManoeuvre::startPoint(options_.test) + Vector3::up() * dropHeight,
        Quaternion::identity());
    VehicleController* vehicle = root ? root->getComponent<VehicleController>() : nullptr;
    RigidBody* body = root ? root->getComponent<RigidBody>() : nullptr;
    if (!vehicle || !body) {
        error = options_.vehicle + ": the template's root has no car or bike controller and body";
        return 2;
    }
    // Nobody at the wheel: the controller keeps the controls the lab sets.
    if (auto* driver = root->getComponent<TrafficDriver>())
        driver->vehicleStatus = VehicleStatus::EmptyOff;
    vehicle_ = vehicle;
    body_ = body;
    manoeuvre_.emplace(options_.test, *vehicle, *body);
    trace_.reserve(size_t(std::min(seconds(), 600.0) * 50 * 110));
    trace_ += traceHeader();
    trace_ += '\n';
    return 0;
}

void DriveLab::buildGround() {
    // Tiles rather than one huge box: ray casts against very long boxes miss far from their
    // ends, and the wheels stand on ray casts.
    const int layer = world_.settings().nameToLayer("Ground");
    constexpr float tile = 250;
    GameObject& ground = world_.createObject("Ground");
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j < 12; ++j) {
            GameObject& g = world_.createObject("Tile", &ground.transform());
            g.setLayer(std::max(layer, 0));
            g.transform().setPosition({float(i) * tile, -5, (float(j) + 0.5f) * tile});
            g.addComponent<BoxCollider>()->size = {tile, 10, tile};
        }
    if (options_.test == DriveTest::climb)
        buildRamp(std::max(layer, 0));
}

void DriveLab::buildRamp(int layer) {
    // Stretches laid end to end from the origin, each top face starting where the last ended.
    GameObject& ramp = world_.createObject("Ramp");
    constexpr float thickness = 1;
    constexpr float width = 12;
    Vector3 start;
    for (int i = 1; i <= DriveManoeuvre::rampStretches; ++i) {
        const float grade = float(i) * DriveManoeuvre::rampStep / 100;
        const float run = DriveManoeuvre::rampStretch;
        const Vector3 end = start + Vector3(0, run * grade, run);
        const Quaternion pitch = Quaternion::euler(-std::atan(grade) * mathf::Rad2Deg, 0, 0);
        GameObject& s = world_.createObject("Stretch", &ramp.transform());
        s.setLayer(layer);
        s.transform().setPositionAndRotation(
            (start + end) * 0.5f - pitch * Vector3::up() * (thickness / 2), pitch);
        s.addComponent<BoxCollider>()->size = {width, thickness, Vector3::distance(start, end)};
        start = end;
    }
}

void DriveLab::afterStep() {
    if (!manoeuvre_ || !body_)
        return;
    const float dt = world_.time().fixedDeltaTime();
    if (!begun_) {
        settled_ += dt;
        if (settled_ + dt * 0.5f < settleTime)
            return;
        begun_ = true;
        manoeuvre_->begin();
        return;
    }
    const float time = float(world_.time().fixedTime()) - settled_;
    manoeuvre_->step(time, dt);
    const VehicleController& v = *vehicle_;
    const Vector3 p = body_->transform().position();
    fmt::format_to(std::back_inserter(trace_),
                   "{:.3f},{},{:.3f},{:.3f},{:.3f},{:.3f},{:.3f},{:.2f},{:.2f},{:.3f},{:.3f},{},{},"
                   "{:.0f},{:.4f}\n",
                   time, manoeuvre_->phase(), p.x, p.y, p.z, v.speed,
                   manoeuvre_->lateralAcceleration(), manoeuvre_->yawRate(), manoeuvre_->lean(),
                   v.accelerator, v.steering, v.brake ? 1 : 0, v.currentGear, v.rpm,
                   manoeuvre_->drivenSlip());
    // A long run does not hold its whole trace in memory.
    if (traceFile_ && trace_.size() > (1u << 20)) {
        *traceFile_ << trace_;
        trace_.clear();
    }
}

void DriveLab::frame() {
    world_.frame(float(options_.frameTime));
}

bool DriveLab::finished() const {
    if (world_.quitRequested() || !manoeuvre_ || manoeuvre_->done())
        return true;
    // Half a frame of tolerance so 3 seconds are 180 frames at 60 per second, not 181.
    return world_.time().unscaledTimeAsDouble() + options_.frameTime * 0.5 >=
           seconds() + settleTime;
}

const DriveSummary& DriveLab::summary() const {
    static const DriveSummary none;
    return manoeuvre_ ? manoeuvre_->summary() : none;
}

std::string DriveLab::summaryLine() const {
    return summary().line(options_.vehicle, driveTestName(options_.test));
}

int DriveLab::run() {
    log::setSink([](log::Level level, std::string_view line) {
        std::FILE* to = level >= log::Level::Warning ? stderr : stdout;
        std::fprintf(to, "%.*s\n", int(line.size()), line.data());
    });
    struct RestoreLog {
        ~RestoreLog() { log::setSink({}); }
    } restore;
    std::string error;
    if (int code = setUp(error); code != 0) {
        std::fprintf(stderr, "vyrcity drive: %s\n", error.c_str());
        return code;
    }
    std::ofstream out;
    if (!options_.csv.empty()) {
        out.open(options_.csv, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "vyrcity drive: cannot write the trace to %s\n",
                         options_.csv.c_str());
            return 1;
        }
        traceFile_ = &out;
    }
    while (!finished())
        frame();
    if (traceFile_) {
        traceFile_ = nullptr;
        out << trace_;
        out.close();
        if (!out) {
            std::fprintf(stderr, "vyrcity drive: cannot write the trace to %s\n",
                         options_.csv.c_str());
            return 1;
        }
    }
    std::printf("%s\n", summaryLine().c_str());
    return 0;
}

} // namespace vyr
