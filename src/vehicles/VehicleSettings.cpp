/*
 * Lets the player choose a touch control scheme while the game stands still. Switch_Control shows
 * the panel and stops time; ControlSelection restarts it, stores the choice and passes it on to
 * the helicopter and the camera found in the world.
 */
#include "vehicles/VehicleSettings.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "vehicles/Constants.h"
#include "vehicles/ControlSchemeView.h"
#include "vehicles/HelicopterControl.h"

namespace vyr {

void VehicleSettings::reflect(TypeBuilder<VehicleSettings>& t) {
    t.state("vehicleCamera", &VehicleSettings::vehicleCamera)
        .state("helicontrol", &VehicleSettings::helicontrol)
        .field("Switchcontrol", &VehicleSettings::Switchcontrol)
        .op("Switch_Control", &VehicleSettings::Switch_Control)
        .op("ControlSelection", &VehicleSettings::ControlSelection);
}

// The search is by interface, so the result is cast across to Component to be stored.
void VehicleSettings::findCamera() {
    vehicleCamera = dynamic_cast<Component*>(world().findObjectOfType<ControlSchemeView>());
}

void VehicleSettings::start() {
    findCamera();
    helicontrol = dynamic_cast<Component*>(world().findObjectOfType<HelicopterControl>());
}

void VehicleSettings::Switch_Control() {
    if (GameObject* panel = Switchcontrol.get())
        panel->setActive(true);
    // In this class only ControlSelection sets the scale back to 1.
    world().time().setTimeScale(0);
}

void VehicleSettings::ControlSelection(std::string val) {
    world().time().setTimeScale(1);
    // Stays false for tilt and joystick alike; the helicopter learns only whether buttons are
    // used.
    bool buttons = false;
    if (val == "tilt") {
        Constants::SetVehicleControl("tilt");
    } else if (val == "buttons") {
        Constants::SetVehicleControl("buttons");
        buttons = true;
    } else {
        Constants::SetVehicleControl("joystick");
    }
    if (auto* heli = dynamic_cast<HelicopterControl*>(helicontrol.get()))
        heli->setButtonMovement(buttons);
    // Searched again because the camera may have changed since start. The choice is already stored
    // when the buttons are placed.
    findCamera();
    if (auto* camera = dynamic_cast<ControlSchemeView*>(vehicleCamera.get()))
        camera->SetButtonsPosition();
    gameObject().setActive(false);
}

} // namespace vyr
