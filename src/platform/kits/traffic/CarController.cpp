/*
 * Plays the car's door sounds on request and offers the two sound references and play operations
 * to the registry beside the inherited driving fields; a door with no sound set stays silent.
 */
#include "platform/kits/traffic/CarController.h"

#include "platform/audio/AudioSource.h"

namespace vyr {

void CarController::reflect(TypeBuilder<CarController>& t) {
    reflectBase(t);
    t.field("openDoorSound", &CarController::openDoorSound)
        .field("closeDoorSound", &CarController::closeDoorSound)
        .op("PlayOpenDoorSound", &CarController::PlayOpenDoorSound)
        .op("PlayCloseDoorSound", &CarController::PlayCloseDoorSound);
}

void CarController::PlayOpenDoorSound() {
    if (AudioSource* s = openDoorSound.get())
        s->play();
}

void CarController::PlayCloseDoorSound() {
    if (AudioSource* s = closeDoorSound.get())
        s->play();
}

} // namespace vyr
