#pragma once
// The aircraft's autopilot and pointer steering: beside GAircraft, every physics step one of ten
// control laws either blends its commands into the aircraft's control channels or publishes
// them as the named values "cailerons", "celevator", "crudder" and "cthrottle".

#include "flight/GAircraft.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <string>

namespace vyr {

enum class TAircraftControllerType : int32_t {
    bypass = 0,
    helicopter_autolevel = 1,
    airplane_autolevel = 2,
    airplane_goto = 3,
    airplaned_goto = 4,
    airplane2_goto = 5,
    airplaned = 6,
    airplane_fast_autolevel = 7,
    basic_touch_control = 8,
    airplanep_goto = 9,
};

// The law's name, and back; false for a name that is no law.
const char* toString(TAircraftControllerType type);
bool controllerTypeFromName(std::string_view name, TAircraftControllerType& out);

class GAircraftController : public Component {
public:
    static void reflect(TypeBuilder<GAircraftController>& t);

    Ref<GAircraft> aircraft; // the flight model on the same object
    TAircraftControllerType type = TAircraftControllerType::bypass;
    Ref<GameObject> target;                                      // the go-to target
    std::string targetGameObject = "Write here the target name"; // names no object by default
    float pitchLimit = 25;      // degrees of climb angle the go-to laws answer at most
    float pitchMultiplier = 2;  // gain on the climb angle
    float yawLimit = 55;        // degrees of turn angle the go-to laws answer at most
    float yawMultiplier = 1.5f; // bank gain on the turn angle
    float rollLimit = 45;       // degrees; scales the go-to aileron gain (45: 1)
    // Raw commands, unit values (0.5 neutral for the sticks).
    float auto_ailerons = 0;
    float auto_elevator = 0;
    float auto_rudder = 0;
    float auto_throttle = 0;
    // Low-passed commands.
    float auto_ailerons_filtered = 0;
    float auto_elevator_filtered = 0;
    float auto_rudder_filtered = 0;
    float auto_throttle_filtered = 0;
    // Per-step share of the raw command in the filtered one.
    float auto_ailerons_filter_coeficient = 0.01f;
    float auto_elevator_filter_coeficient = 0.01f;
    float auto_rudder_filter_coeficient = 0.01f;
    float auto_throttle_filter_coeficient = 0.01f;
    float auto_rudder_target = 0;   // heading being held, degrees
    float auto_throttle_target = 0; // height being held, m

    // One step of the selected law (what fixedUpdate runs).
    void controlStep();

protected:
    void start() override;
    void fixedUpdate() override;

private:
    struct Angles {
        float pitch = 0, yaw = 0, roll = 0; // degrees, -180..180
    };
    Angles angles(bool flightPathPitch) const;
    void holdHeadingAndHeight(float yaw, float k);
    void filterCommands();
    // The pointer (the first touch on a touch screen) and whether it is held.
    bool pointer(Vector2& position, Vector2& screen) const;

    void bypassLaw(GAircraft& a);
    void helicopterAutolevel(GAircraft& a);
    void airplaneAutolevel(GAircraft& a);
    void gotoLaw(GAircraft& a);
    void airplane2Goto(GAircraft& a);
    void fastAutolevel(GAircraft& a);
    // The roll and pitch command stage shared by airplane2_goto and airplane_fast_autolevel.
    void levelRollAndPitch(GAircraft& a, float rollCommand, float rawRoll, float pitchCommand);
    void airplaned(GAircraft& a);
    void basicTouchControl(GAircraft& a);
};

} // namespace vyr
