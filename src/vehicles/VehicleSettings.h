#pragma once
// The chooser of the touch control scheme (buttons, joystick or tilt): opening it pauses the
// game; a choice is stored in the profile, handed to the arcade helicopter and the follow
// camera's on-screen controls, and the game goes on.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace vyr {

class VehicleSettings : public Component {
public:
    static void reflect(TypeBuilder<VehicleSettings>& t);

    Ref<Component> vehicleCamera;  // the follow camera (a ControlSchemeView), found at start
    Ref<Component> helicontrol;    // the arcade helicopter (a HelicopterControl), found at start
    Ref<GameObject> Switchcontrol; // the panel with the three choices

    // Opens the panel and pauses the game.
    void Switch_Control();
    // One of the panel's choices: "tilt", "buttons", anything else means the joystick.
    void ControlSelection(std::string val);

protected:
    void start() override;

private:
    void findCamera();
};

} // namespace vyr
