#include "tools/flightlab/FlightLab.h"

#include "flight/GAircraft.h"
#include "flight/GDrive.h"
#include "platform/app/Application.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace vyr {

namespace fs = std::filesystem;

namespace {

// Engine angles come in 0..360; the trace shows -180..180.
float wrapped(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

fs::path assetFolder(const FlightLabOptions& options) {
    return options.assets.empty() ? defaultAssetFolder() : fs::path(options.assets);
}

} // namespace

FlightLab::FlightLab(FlightLabOptions options)
    : options_(std::move(options)) {}

FlightLab::~FlightLab() {
    world_.removeSystem(&recorder_);
    world_.removeSystem(&inputFeed_);
}

const char* FlightLab::traceHeader() {
    return "time,x,y,z,vx,vy,vz,airspeed,altitude,vario,heading,pitch,roll,yaw,throttle,stall,"
           "rpm,crashed";
}

int FlightLab::setUp(std::string& error) {
    const fs::path assets = assetFolder(options_);
    std::error_code ignored;
    if (!fs::is_directory(assets / "aircraft", ignored)) {
        error = "no aircraft folder in \"" + assets.string() + "\": pass --assets DIR";
        return 2;
    }
    const fs::path file = assets / "aircraft" / (options_.aircraft + ".json");
    if (!fs::is_regular_file(file, ignored)) {
        std::string known;
        for (const auto& entry : fs::directory_iterator(assets / "aircraft", ignored))
            if (entry.path().extension() == ".json")
                known += (known.empty() ? "" : ", ") + entry.path().stem().string();
        error = "no aircraft \"" + options_.aircraft + "\" in " + (assets / "aircraft").string() +
                " (there are: " + known + ")";
        return 2;
    }
    if (!world_.settings().load((assets / "project.json").string(), error))
        return 2;
    world_.random().seed(options_.seed);

    InputSettings inputSettings;
    if (!loadSettings(assets / "input.json", fs::path(), inputSettings, error))
        return 2;
    input_.applySettings(inputSettings);
    input_.setScreenSize(1280, 720);
    world_.services().set<Input>(&input_);
    world_.addSystem(&inputFeed_);
    physics_ = std::make_unique<PhysicsWorld>(world_);
    world_.addSystem(&recorder_);

    if (!options_.script.empty() && !script_.load(options_.script, error))
        return 2;

    buildGround();

    // Aircraft templates are read by the same parser as the engine's templates, so they may
    // use the templates of assets/templates/ as parts.
    std::string text;
    if (!readTextFile(file.string(), text, error))
        return 2;
    TemplateLibrary templates(world_.settings());
    templates.setRoot(assets / "templates");
    Template aircraftTemplate;
    if (!parseTemplateText(text, file.string(), templates, world_.settings(), aircraftTemplate,
                           error))
        return 2;
    aircraftTemplate.name = options_.aircraft;
    // Built here rather than instantiated, so a wrong value in the file is the lab's own error.
    ObjectBuilder builder(world_, templates);
    GameObject* root = builder.build(aircraftTemplate.root, nullptr);
    if (!root || !builder.resolve(ObjectBuilder::Scope::World)) {
        error = builder.error();
        builder.discard();
        return 2;
    }
    world_.release(*root);
    GAircraft* aircraft = root->getComponent<GAircraft>();
    if (!aircraft) {
        error = file.string() + ": the template's root object has no GAircraft";
        return 2;
    }
    aircraft_ = aircraft;
    if (options_.law) {
        auto* controller = root->addComponent<GAircraftController>();
        controller->type = *options_.law;
    }
    holdChannels();
    // Room for ten minutes of rows (about 130 bytes, 50 a second); longer runs grow the string.
    trace_.reserve(size_t(std::min(options_.seconds, 600.0) * 50 * 140));
    trace_ += traceHeader();
    trace_ += '\n';
    return 0;
}

void FlightLab::buildGround() {
    // Tiles rather than one huge box: Bullet's ray casts against very long boxes miss far from
    // their ends, and the wheels stand on ray casts.
    const int groundLayer = 8;
    constexpr float tile = 250;
    constexpr int tilesAcross = 16; // 4 km across, centred on the runway
    constexpr int tilesAlong = 24;  // 6 km along, from 1 km behind the runway
    GameObject& ground = world_.createObject("Ground");
    for (int i = 0; i < tilesAcross; ++i) {
        for (int j = 0; j < tilesAlong; ++j) {
            GameObject& t = world_.createObject("Tile", &ground.transform());
            t.setLayer(groundLayer);
            t.transform().setPosition(
                {(float(i) - tilesAcross / 2 + 0.5f) * tile, -5, (float(j) - 4 + 0.5f) * tile});
            t.addComponent<BoxCollider>()->size = {tile, 10, tile};
        }
    }
    // The runway's top stands a hair above the grass so its friction is the one the wheels meet.
    constexpr float segment = 50;
    GameObject& runway = world_.createObject("Runway");
    for (int k = 0; k < int(runwayLength / segment); ++k) {
        GameObject& s = world_.createObject("Segment", &runway.transform());
        s.setLayer(groundLayer);
        s.transform().setPosition({0, -0.49f, (float(k) + 0.5f) * segment});
        auto* strip = s.addComponent<BoxCollider>();
        strip->size = {runwayWidth, 1, segment};
        strip->friction = 0.8f;
    }
}

void FlightLab::holdChannels() {
    GAircraft& a = *aircraft_;
    using Source = AircraftInputState::TAxisSource;
    for (const FlightLabOptions::HeldChannel& h : options_.held) {
        const float v = h.value;
        if (h.channel == "throttle") {
            a.inputThrottle().source = Source::user;
            a.inputThrottle_internal2 = a.inputThrottle().internal = a.inputThrottle().output = v;
        } else if (h.channel == "elevator") {
            a.inputElevator().source = Source::user;
            a.inputElevator().internal = a.inputElevator().output = v;
        } else if (h.channel == "ailerons") {
            a.inputAilerons().source = Source::user;
            a.inputAilerons().internal = a.inputAilerons().output = v;
        } else if (h.channel == "rudder") {
            a.inputRudder().source = Source::user;
            a.inputRudder().internal = a.inputRudder().output = v;
        } else if (h.channel == "gears") {
            a.inputGears().source = Source::user;
            a.inputGears().internal = a.inputGears().output = v;
        } else if (h.channel == "flaps") {
            a.inputFlaps().source = Source::user;
            a.inputFlaps().internal = a.inputFlaps().output = v;
        } else if (h.channel == "brakes") {
            a.inputBrakes().source = Source::user;
            a.inputBrakes().internal = a.inputBrakes().output = v;
        } else if (h.channel == "trails") {
            a.inputTrails().source = Source::user;
            a.inputTrails().internal = a.inputTrails().output = v;
        }
    }
}

void FlightLab::recordRow() {
    const GAircraft* a = aircraft_.get();
    if (!a)
        return;
    const Transform& t = a->transform();
    const Vector3 p = t.position();
    const Vector3 e = t.eulerAngles();
    const RigidBody* body = a->rigidbody.get();
    const Vector3 v = body ? body->velocity() : Vector3::zero();
    float rpm = 0;
    if (a->surfacedrives_count > 0)
        rpm = a->surfacedrives[0]->drive_rpm;
    else if (a->labeled_surfacedrives_count > 0)
        rpm = a->labeled_surfacedrives[0].drive_rpm;
    fmt::format_to(std::back_inserter(trace_),
                   "{:.3f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.3f},"
                   "{:.3f},{:.3f},{:.3f},{:.4f},{:.4f},{:.2f},{}\n",
                   world_.time().fixedTime(), p.x, p.y, p.z, v.x, v.y, v.z,
                   a->gaugesAirspeed_output, a->gaugesAltimeter_output, a->gaugesVario_output,
                   a->gaugesHeading_output, wrapped(e.x), wrapped(e.z), wrapped(e.y),
                   a->inputThrottle().output, a->stall, rpm, a->isCrashed ? 1 : 0);
    // A long run does not hold its whole trace in memory.
    if (traceFile_ && trace_.size() > (1u << 20)) {
        *traceFile_ << trace_;
        trace_.clear();
    }
}

void FlightLab::frame() {
    script_.apply(world_.time().unscaledTimeAsDouble(), options_.frameTime, input_, console_);
    world_.frame(options_.frameTime);
}

bool FlightLab::finished() const {
    // Half a frame of tolerance so 3 seconds are 180 frames at 60 per second, not 181.
    return world_.quitRequested() ||
           world_.time().unscaledTimeAsDouble() + options_.frameTime * 0.5 >= options_.seconds;
}

int FlightLab::run() {
    // The assembly log goes to standard output, like the rest of the lab's lines.
    log::setSink([](log::Level level, std::string_view line) {
        std::FILE* to = level >= log::Level::Warning ? stderr : stdout;
        std::fprintf(to, "%.*s\n", int(line.size()), line.data());
    });
    struct RestoreLog {
        bool gate = log::debugGate();
        log::Level level = log::level();
        ~RestoreLog() {
            log::setDebugGate(gate);
            log::setLevel(level);
            log::setSink({});
        }
    } restore;
    std::string error;
    if (int code = setUp(error); code != 0) {
        std::fprintf(stderr, "vyrcity flight: %s\n", error.c_str());
        return code;
    }
    std::ofstream out(options_.csv, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "vyrcity flight: cannot write the trace to %s\n",
                     options_.csv.c_str());
        return 1;
    }
    traceFile_ = &out;
    // The parts are found in the first frame: its debug lines are the assembly log.
    log::setLevel(log::Level::Debug);
    log::setDebugGate(true);
    frame();
    log::setDebugGate(restore.gate);
    log::setLevel(restore.level);
    while (!finished())
        frame();
    traceFile_ = nullptr;
    out << trace_;
    out.close();
    if (!out) {
        std::fprintf(stderr, "vyrcity flight: cannot write the trace to %s\n",
                     options_.csv.c_str());
        return 1;
    }
    const Vector3 p = aircraft_ ? aircraft_->transform().position() : Vector3::zero();
    std::printf("vyrcity flight: %s flew %.2f s; last position %.1f, %.1f, %.1f; trace in %s\n",
                options_.aircraft.c_str(), world_.time().fixedTime(), p.x, p.y, p.z,
                options_.csv.c_str());
    // The aircraft logged why it stopped; the trace up to there is kept.
    return aircraft_ && aircraft_->simulationBroken ? 3 : 0;
}

} // namespace vyr
