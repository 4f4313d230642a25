#pragma once
// What the game tells the on-foot controls: which control scheme the player uses and the jump
// button of the touch HUD. The game's control state implements it and sets itself as the
// world's service; without one the character plays with keyboard and mouse.

namespace vyr {

class ShooterControls {
public:
    // Control modes as the game numbers them.
    static constexpr int keyboardMode = 1; // keyboard and mouse axes, jump on "X"
    static constexpr int touchMode = 2;    // the on-screen joystick axes and the HUD jump button

    virtual ~ShooterControls() = default;
    virtual int activeControlMode() const = 0;
    // True once for each press of the HUD jump button: the request is cleared by this call.
    virtual bool takeJumpRequest() = 0;
};

} // namespace vyr
