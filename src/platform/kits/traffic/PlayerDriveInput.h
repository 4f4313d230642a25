#pragma once
// How the game hands the player's driving controls to the vehicles: the control mode and the
// touch HUD's pedals, steering slider and buttons. The game's vehicle control state implements
// it and registers it as a world service; without one the vehicles read the keyboard.

namespace vyr {

// The HUD's driving controls as they stand this frame.
struct TouchDriveControls {
    float accelFwd = 0;    // accelerator pedal, 0..1
    float accelBack = 0;   // reverse pedal, -1..0; used while accelFwd is 0
    float steerSlider = 0; // steering slider, -1 (left) .. 1 (right)
    bool brake = false;    // hand-brake button held
    bool shift = false;    // gear-shift (power-shift) button held
};

class PlayerDriveInput {
public:
    static constexpr int keyboardMode = 1;
    static constexpr int touchMode = 2;

    virtual ~PlayerDriveInput() = default;
    // 1: keyboard and named axes; 2: the touch HUD.
    virtual int activeControlMode() const = 0;
    virtual TouchDriveControls touchControls() const = 0;
};

} // namespace vyr
