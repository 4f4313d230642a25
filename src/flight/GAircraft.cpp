#include "flight/GAircraft.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"

namespace vyr {

void GAircraft::reflect(TypeBuilder<GAircraft>& t) {
    reflectPartLists(t);
    reflectAero(t);
    reflectSimulation(t);
    reflectInput(t);
    reflectMotion(t);
}

void GAircraft::reflectSimulation(TypeBuilder<GAircraft>& t) {
    registerEnum<TCrashType>({{"none", TCrashType::none},
                              {"airplane", TCrashType::airplane},
                              {"helicopter", TCrashType::helicopter}});
    t.field("simulationFirstFrames", &GAircraft::simulationFirstFrames)
        .state("simulationFirstFrames_complete", &GAircraft::simulationFirstFrames_complete)
        .state("simulationForcesActive", &GAircraft::simulationForcesActive)
        .state("wasPaused", &GAircraft::wasPaused)
        .field("isCrashed", &GAircraft::isCrashed)
        .field("crashType", &GAircraft::crashType)
        .state("ignoreCrashUntil", &GAircraft::ignoreCrashUntil)
        .field("crashAccelerationFlippedThreshold", &GAircraft::crashAccelerationFlippedThreshold)
        .field("crashAcceleration1Threshold", &GAircraft::crashAcceleration1Threshold)
        .field("crashAcceleration1HoldTime", &GAircraft::crashAcceleration1HoldTime)
        .field("crashAcceleration2Threshold", &GAircraft::crashAcceleration2Threshold)
        .field("crashAcceleration2HoldTime", &GAircraft::crashAcceleration2HoldTime)
        .state("crashAcceleration1HoldTime_count", &GAircraft::crashAcceleration1HoldTime_count)
        .state("crashAcceleration2HoldTime_count", &GAircraft::crashAcceleration2HoldTime_count)
        .field("crashImpactAcceleration", &GAircraft::crashImpactAcceleration)
        .field("crashImpactEndAcceleration", &GAircraft::crashImpactEndAcceleration)
        .state("crashImpactVelocityChange", &GAircraft::crashImpactVelocityChange)
        .state("crashVelocityKnown", &GAircraft::crashVelocityKnown)
        .state("crashExpectedVelocityChange", &GAircraft::crashExpectedVelocityChange)
        .state("simulationBroken", &GAircraft::simulationBroken)
        .state("rigidbodyVelocity", &GAircraft::rigidbodyVelocity)
        .state("rigidbodyVelocity_lastValue", &GAircraft::rigidbodyVelocity_lastValue)
        .state("speed", &GAircraft::speed)
        .field("speed_filter", &GAircraft::speed_filter)
        .state("speed_lastPosition", &GAircraft::speed_lastPosition)
        .field("height", &GAircraft::height)
        .state("kineticsInertiaTensor_original", &GAircraft::kineticsInertiaTensor_original)
        .field("kineticsInertiaTensor", &GAircraft::kineticsInertiaTensor)
        .state("kineticsInertiaTensor_lastValue", &GAircraft::kineticsInertiaTensor_lastValue)
        .state("kineticsInertiaTensor_tmp", &GAircraft::kineticsInertiaTensor_tmp)
        .field("kineticsInertiaTensorScale", &GAircraft::kineticsInertiaTensorScale)
        .field("kineticsMassRedistribution", &GAircraft::kineticsMassRedistribution)
        .state("gaugesAltimeter_output", &GAircraft::gaugesAltimeter_output)
        .state("gaugesVario_output", &GAircraft::gaugesVario_output)
        .state("gaugesVario_lastValue", &GAircraft::gaugesVario_lastValue)
        .state("gaugesVario_lastValueKnown", &GAircraft::gaugesVario_lastValueKnown)
        .state("gaugesRpm_output", &GAircraft::gaugesRpm_output)
        .state("gaugesRpm_lastValue", &GAircraft::gaugesRpm_lastValue)
        .state("gaugesAirspeed_output", &GAircraft::gaugesAirspeed_output)
        .state("gaugesHeading_output", &GAircraft::gaugesHeading_output)
        .state("gaugesGs_output", &GAircraft::gaugesGs_output)
        .state("gaugesHGs_output", &GAircraft::gaugesHGs_output)
        .state("gaugesGs_lastValue", &GAircraft::gaugesGs_lastValue)
        .field("gaugesShaft_output", &GAircraft::gaugesShaft_output)
        .field("gaugesAltimeterGenerate", &GAircraft::gaugesAltimeterGenerate)
        .field("gaugesVarioGenerate", &GAircraft::gaugesVarioGenerate)
        .field("gaugesRpmGenerate", &GAircraft::gaugesRpmGenerate)
        .field("gaugesAirspeedGenerate", &GAircraft::gaugesAirspeedGenerate)
        .field("gaugesHeadingGenerate", &GAircraft::gaugesHeadingGenerate)
        .field("gaugesGsGenerate", &GAircraft::gaugesGsGenerate)
        .field("nitroSoundObjectName", &GAircraft::nitroSoundObjectName)
        .op("ignore_check_simulation_broken", &GAircraft::ignore_check_simulation_broken);
}

void GAircraft::start() {
    RigidBody* body = getComponent<RigidBody>();
    if (!body) {
        log::error("GAircraft needs to be attached to a RigidBody!");
        return;
    }
    // Past this point the start can't fail. Without a body the return above leaves
    // simulationStarted unset, so the physics callback gets no go-ahead from this start.
    rigidbody = body;
    if (!singleton)
        singleton = this;

    // Both lookups are optional: with no object of that name nitroSound keeps its value, and with
    // no such shader the line material is not created.
    if (GameObject* sound = world().findByName(nitroSoundObjectName))
        nitroSound = sound->getComponent<AudioSource>();
    if (Material::shaderExists("Particles/Additive"))
        tmp_lineRenderer_material = std::make_shared<Material>("Particles/Additive");

    center = body->centerOfMass();
    speed_lastPosition = transform().position();
    // The bounds start inverted so that the first surface sets both ends: a surface at x = 2 gives
    // min(1e9, 2) = 2 and max(-1e9, 2) = 2.
    body_min_x = body_min_y = body_min_z = 1e9f;
    body_max_x = body_max_y = body_max_z = -1e9f;

    log("GAircraft: looking for the airplane parts...");
    FindNodes(gameObject(), 0);
    SortCameras();

    // With no surface found the bounds would still be inverted, 1e9 to -1e9. The widening below
    // tests for a small difference and would not catch that, so they are set to 0 first and each
    // extent then becomes 0.0001.
    if (surfaces_count + labeled_surfaces_count == 0)
        body_min_x = body_max_x = body_min_y = body_max_y = body_min_z = body_max_z = 0;
    // A flat body (all surfaces in one plane) keeps a tiny extent so the inertia stays finite.
    auto widen = [](float& min, float& max) {
        // Only max moves: an axis with min = max = 2 becomes 2 to 2.0001.
        if (std::abs(max - min) < 0.0001f)
            max = min + 0.0001f;
    };
    widen(body_min_x, body_max_x);
    widen(body_min_y, body_max_y);
    widen(body_min_z, body_max_z);

    FindNodes2ndPass(gameObject(), 0);
    if (logging())
        log(fmt::format("GAircraft: found {} surfaces, {} pivots and {} drives.",
                        surfaces_count + labeled_surfaces_count,
                        surfacepivots_count + labeled_surfacepivots_count,
                        surfacedrives_count + labeled_surfacedrives_count));

    StartKinetics();
    // Set last, so no physics step runs on half-filled part lists or before the inertia has been
    // taken.
    simulationStarted = true;
}

void GAircraft::update() {
    // The returned pause state is not needed here; the call is made for its effect on the body, so
    // that a pause is noticed between physics steps too.
    checkPausedStatus();
}

void GAircraft::fixedUpdate() {
    if (simulationStarted)
        simulationStep();
}

GAircraft::~GAircraft() {
    // The comparison keeps a second aircraft from clearing a slot held by another. If onDestroy
    // has already run, the slot no longer points here and nothing happens.
    if (singleton == this)
        singleton = nullptr;
}

void GAircraft::onDestroy() {
    if (singleton == this)
        singleton = nullptr;
}

GAircraft* GAircraft::findGAircraft(GameObject* object, int maxdeep) {
    for (int climbed = 0; object; ++climbed) {
        if (auto* aircraft = object->getComponent<GAircraft>())
            return aircraft;
        Transform* parent = object->transform().parent();
        if (climbed >= maxdeep || !parent)
            return nullptr;
        object = &parent->gameObject();
    }
    return nullptr;
}

bool GAircraft::log(std::string_view message) const {
    if (!globalDebugNodes)
        return false;
    log::write(log::Level::Debug, message);
    return true;
}

bool GAircraft::logging() const {
    return globalDebugNodes && log::enabled(log::Level::Debug);
}

} // namespace vyr
