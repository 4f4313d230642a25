#pragma once
// The arcade helicopter as boarding and the control-scheme chooser see it: whether the player
// flies it now, and whether it takes the on-screen buttons. The helicopter controller implements
// it; the boarding sequence finds it below a vehicle's root.

namespace vyr {

class HelicopterControl {
public:
    virtual ~HelicopterControl() = default;
    // The player sits at the controls (true from seating until climbing out).
    virtual void setActiveControl(bool active) = 0;
    // The helicopter is flown with the on-screen buttons rather than a joystick or tilt.
    virtual void setButtonMovement(bool buttons) = 0;
};

} // namespace vyr
