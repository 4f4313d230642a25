#pragma once
// The controller of a car, police car or tank: drives its wheels (see VehicleController) and
// holds the door's sounds, which the boarding sequence plays as the player opens and closes it.

#include "platform/kits/traffic/VehicleController.h"

namespace vyr {

class AudioSource;

class CarController : public VehicleController {
public:
    static void reflect(TypeBuilder<CarController>& t);

    Ref<AudioSource> openDoorSound;  // played as the door swings open
    Ref<AudioSource> closeDoorSound; // played as it shuts

    void PlayOpenDoorSound();
    void PlayCloseDoorSound();
};

} // namespace vyr
