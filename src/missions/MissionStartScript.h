#pragma once
// The start trigger of a vehicle mission: a vehicle driving in picks the mission object up (it
// rides along under the vehicle's "Parent" point) and the mission's end trigger comes on. In
// mission 3 the passengers first walk over to the trigger.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

namespace vyr {

class MissionStartScript : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<MissionStartScript>& t);

    // Units the passengers walk toward the trigger each frame (not each second).
    static constexpr float passengerStepPerFrame = 0.1f;

    Ref<GameObject> Girls; // mission 3's passengers; the first three children have animators
    bool SitGirls = false; // the passengers are walking to the trigger

    void onTriggerEnter(Collider& other) override;

protected:
    void start() override;
    void update() override;

private:
    Routine vehicleEntered(int mission);
    // Moves this object to the object tagged "Parent" (the vehicle's carry point) and under it.
    void attachToVehicle();
    void disableTrigger();
    void passengersWalk();
};

} // namespace vyr
