#pragma once
// The aircraft: one component on the aircraft's root object beside its rigid body. When it starts
// it assembles itself from its children (part components, or plain objects whose names carry the
// part's settings); every physics step it runs control input, drives, surfaces, pivots, trails
// and the crash monitor in a fixed order.
//
// Its state is grouped by concern into plain structs it is made of; a repeated block (a control
// channel, a throttle factor, a surface face) is an array of one struct, while every registered
// field keeps the aircraft's own name, so scenes, the console and the dump use them unchanged.
// Its operations are split the same way over the GAircraft*.cpp files.

#include "flight/AircraftAeroState.h"
#include "flight/AircraftInputState.h"
#include "flight/AircraftMotionState.h"
#include "flight/AircraftPartLists.h"
#include "flight/AircraftSimulationState.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

namespace input_sources {
class Reader;
}

class GAircraft : public Component,
                  public AircraftPartLists,
                  public AircraftAeroState,
                  public AircraftSimulationState,
                  public AircraftInputState,
                  public AircraftMotionState {
public:
    static void reflect(TypeBuilder<GAircraft>& t);

    // --- assembly from the children and name parsing (GAircraftAssembly.cpp, GAircraftNames.cpp)
    static void reflectPartLists(TypeBuilder<GAircraft>& t);

    // Property parsers over a whole object name s. A property is "_key:value_": the prefix must
    // stand at position 1 or later and a suffix must follow it; values end at the first suffix.
    // The IgnoreCase forms lower-case all three texts first, so their values come back lower
    // case. Replace* read "_" + id + ":" ... "_" and give the default when the key is absent.
    static bool FindIsSet(std::string_view s, std::string_view prefix, std::string_view suffix);
    static bool FindIsSetIgnoreCase(std::string_view s, std::string_view prefix,
                                    std::string_view suffix);
    static bool ReplaceIsSetIgnoreCase(std::string_view s, std::string_view id);
    static bool FindString(std::string_view s, std::string_view prefix, std::string_view suffix,
                           std::string& value);
    static bool FindStringIgnoreCase(std::string_view s, std::string_view prefix,
                                     std::string_view suffix, std::string& value);
    static std::string ReplaceStringIgnoreCase(std::string_view s, std::string_view id,
                                               std::string_view defaultvalue);
    // A value that is not a number gives 0 (still found).
    static bool FindFloat(std::string_view s, std::string_view prefix, std::string_view suffix,
                          float& value);
    static bool FindFloatIgnoreCase(std::string_view s, std::string_view prefix,
                                    std::string_view suffix, float& value);
    static float ReplaceFloatIgnoreCase(std::string_view s, std::string_view id,
                                        float defaultvalue);
    // "true", "1" and "enabled" (any case) are true, any other value false.
    static bool FindBool(std::string_view s, std::string_view prefix, std::string_view suffix,
                         bool& value);
    static bool FindBoolIgnoreCase(std::string_view s, std::string_view prefix,
                                   std::string_view suffix, bool& value);
    static bool ReplaceBoolIgnoreCase(std::string_view s, std::string_view id, bool defaultvalue);
    // The aircraft on the object or on one of at most maxdeep ancestors; null when there is none
    // or the object is null.
    static GAircraft* findGAircraft(GameObject* object, int maxdeep);
    // Writes the message as a debug line when globalDebugNodes is on (the engine's debug gate
    // still decides whether it shows); whether globalDebugNodes let it through.
    bool log(std::string_view message) const;
    // Debug lines are built only when they would be written.
    bool logging() const;

    // The discovery (called by the start sequence: first pass, camera sort, bounds fix-up, second
    // pass). The first pass lists surfaces, pivots, sound markers, cameras and drives and moves
    // the centre of mass; the second lists trails, which name the surfaces found by the first.
    void FindNodes(GameObject& object, int depth);
    void SortCameras();
    void FindNodes2ndPass(GameObject& object, int depth);
    // The object's world size along its own X, Y or Z axis over globalSimulationScale, from the
    // calc*Scale_* probe points.
    float calcXScale(const GameObject& object) const;
    float calcYScale(const GameObject& object) const;
    float calcZScale(const GameObject& object) const;

    // --- surfaces and drives (GAircraftSurfaces.cpp, GAircraftDrives.cpp)
    static void reflectAero(TypeBuilder<GAircraft>& t);
    // Drag and lift of every surface, applied to the body; once per step after the drives.
    void ProcessLiftnDrag();
    // One surface's drag and lift of this step, stored on it (exactly one of the two is given;
    // with neither nothing happens).
    void ProcessLiftnDragOfElement(GSurface* surface, LabeledSurfaceDesc* labeled);
    // Pushes the body with the surface's stored drag and lift.
    void ProcessLiftnDragOfElement2ndPass(GSurface* surface, LabeledSurfaceDesc* labeled);
    // Every drive's speed, force, shaft and published values; once per step before the surfaces.
    void ProcessDrives();
    // A placement: every drive's shaft back to 0 and its speed set for this throttle, no nitro.
    void SetDrives(float engine_throttle);

    // --- pivots, trails and vibration (GAircraftPivots.cpp, GAircraftTrails.cpp,
    //     GAircraftVibration.cpp)
    static void reflectMotion(TypeBuilder<GAircraft>& t);
    // Gauges first, then every pivot (components, then records): channels to an angle, published
    // under the pivot's id and written to its local rotation. Once per physics step.
    void ProcessPivots();
    // One pivot, a component's or a record's settings with the object it turns.
    void ProcessPivot(PivotParams& pivot, GameObject& object);
    // Records a point every third step, drifts the recorded points with the wind and the wash,
    // and hands each trail's run to its line renderer. Once per physics step.
    void ProcessTrails();
    // Moves every recorded trail point but the newest by delta in the next step. Always true.
    bool addTrails(Vector3 delta);
    // Starts a directed vibration that fades out over duration seconds of real time. Always true.
    bool vibrationSet(Vector3 direction, float amplitude, float duration, float frequency);
    // The directed vibration now, m/s; changes at most once per fixed step.
    Vector3 vibrationGet();
    // Noise of vibrator id advanced by one fixed step / by dt seconds; 0 for an unknown id.
    float vibration(int id);
    float vibration(int id, float dt);

    // --- start sequence, frame hook, physics step, gauges, crash monitor, placement
    //     (GAircraft.cpp, GAircraftStep.cpp)
    static void reflectSimulation(TypeBuilder<GAircraft>& t);
    // Clears the singleton slot when it points here, however the aircraft goes (a world torn
    // down does not run onDestroy).
    ~GAircraft() override;
    // The pause switches: makes the body kinematic while physics is paused and releases it
    // after; true while either switch holds. Every frame and at the head of every step.
    bool checkPausedStatus();
    // One physics step of the aircraft in its fixed order (what fixedUpdate runs).
    void simulationStep();
    // Takes the body's own inertia tensor as the original, unless one was set before.
    void StartKinetics();
    // Gives the body an inertia tensor that follows the mass redistribution and scale.
    void ProcessKinetics();
    // Altimeter, vario, rpm, speed, airspeed, heading and g gauges; ProcessPivots runs it
    // first, so pivots read this step's gauges.
    void ProcessGauges();
    // Hold counters of the velocity change per step; declares the crash.
    void checkBreakOnFixedUpdate();
    // No crash is measured for the next second of real time.
    void ignore_check_simulation_broken();
    // Puts the aircraft somewhere (a drop step follows), optionally at a speed along its
    // forward axis and with a throttle. Always true.
    bool placeAt(Vector3 position, Vector3 eulerAngles, bool applySpeed, float newSpeed,
                 bool applyThrottle, float startThrottle);
    bool placeAt(Vector3 position, Vector3 eulerAngles, bool applySpeed, float newSpeed);
    bool placeAt(Vector3 position, Vector3 eulerAngles, bool applySpeed, float newSpeed,
                 bool applyThrottle);
    bool placeAt(Vector3 position, Vector3 eulerAngles, bool applySpeed, bool applyThrottle,
                 float startThrottle);
    bool placeAt(Vector3 position, Vector3 eulerAngles, float newSpeed, float startThrottle);
    bool placeAt(Vector3 position, Vector3 eulerAngles, float newSpeed);
    bool placeAt(Vector3 position, Vector3 eulerAngles);
    // Every form also takes a reference object instead of the position and angles: its world
    // position and Euler angles are used.
    template <class... Options>
    bool placeAt(const GameObject& reference, Options... options) {
        const Pose pose = poseOf(reference);
        return placeAt(pose.position, pose.eulerAngles, options...);
    }

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

public:
    // --- control input (GAircraftInput.cpp)
    static void reflectInput(TypeBuilder<GAircraft>& t);
    // One input step: keys, axes, the on-screen buttons and other code into the channels.
    void ProcessInput();
    // The exponent curve about the neutral 0.5.
    static float ProcessInputAxisPow(float input, float exponent);
    // The stick gain with its speed attenuation.
    float ProcessInputSensivity(float input, TSensivityChannel channel) const;
    static float ProcessInputAxisClamp(float input, float min, float max);

private:
    struct Pose {
        Vector3 position;
        Vector3 eulerAngles; // degrees
    };
    static Pose poseOf(const GameObject& reference);

    // The stages of one input step, in their order.
    void ProcessInputThrottle(const input_sources::Reader& in);
    void ProcessInputNitro();
    void ProcessInputSticks(const input_sources::Reader& in);
    void ProcessInputDiscrete(const input_sources::Reader& in);
};

} // namespace vyr
