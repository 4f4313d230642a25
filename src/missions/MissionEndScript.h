#pragma once
// The end trigger of a vehicle mission: the vehicle driving in drops its cargo at the "Drop"
// point (mission 3's passengers step out there) and the mission completes 2 + 2 seconds later
// through the game manager's completion wait.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

namespace vyr {

class MissionEndScript : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<MissionEndScript>& t);

    // Seconds between the drop and the start of the manager's completion wait.
    static constexpr float dropSeconds = 2;

    TemplateRef girls; // mission 3's passengers, placed at the drop point

    void onTriggerEnter(Collider& other) override;

private:
    Routine vehicleEntered();
    void drop();
};

} // namespace vyr
