#pragma once
// The vehicle control state of the city: the HUD's pedals, steering slider and buttons as
// process-wide values, the get-in buttons, and the player's drive/leave request that the
// boarding sequences read. It also tells the on-foot controls and the vehicles which control
// mode the player uses (keyboard and mouse, or touch).

#include "platform/engine/Component.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kits/shooter/ShooterControls.h"
#include "platform/kits/traffic/PlayerDriveInput.h"

namespace vyr {

class Slider;
class VehicleCamera;

class GameControl : public Component, public ShooterControls, public PlayerDriveInput {
public:
    static void reflect(TypeBuilder<GameControl>& t);

    // Seconds after a drive/leave request during which the leave button is not taken.
    static constexpr float requestLockSeconds = 3;

    static inline InstanceSlot<GameControl> manager; // the city's control state
    static inline bool heliForward = false;          // helicopter up button held
    static inline bool heliBackward = false;         // helicopter down button held
    static inline float accelFwd = 0;                // accelerator pedal, 0..1
    static inline float accelBack = 0;               // reverse pedal, -1..0
    static inline bool shift = false;                // gear-shift button held
    static inline bool brake = false;                // hand-brake button held
    static inline bool driving = false;              // touch: the player asks to drive
    static inline bool jump = false;                 // the jump button was pressed

    Ref<Slider> steerSlider;          // the HUD's steering slider, -1..1
    int controlMode = 1;              // 1 keyboard (F boards and leaves), 2 touch buttons
    Ref<GameObject> getInVehicle;     // the get-in button shown at a door handle
    Ref<GameObject> getInVehicle1;    // the mission get-in button
    Ref<VehicleCamera> vehicleCamera; // taken from the population manager at start
    float drivingTimer = 0;           // seconds left of the lock after a request

    void HeliAccelForward(bool held);
    void HeliAccelBackward(bool held);
    void VehicleAccelForward(float value);
    void VehicleAccelBack(float value);
    void VehicleHandBrake(bool held);
    void VehicleShift(bool held);
    void GetInVehicle();
    void GetInVehicle1();
    void GetOutVehicle();
    void Jumping();
    void CameraSwitch();

    // ShooterControls and PlayerDriveInput.
    int activeControlMode() const override { return controlMode; }
    bool takeJumpRequest() override;
    TouchDriveControls touchControls() const override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
};

} // namespace vyr
