#pragma once
// A car seller stand in the city: while the player stands at it the HUD offers its car, and once
// the car is bought (or in free play) the stand is gone and the car stands there instead.

#include "platform/engine/Component.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

#include <string>

namespace vyr {

class CarSelection : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<CarSelection>& t);

    static inline InstanceSlot<CarSelection> Instance; // the first stand of the city

    int carID = 0;                 // which car: the profile remembers it as bought by this number
    int price = 0;                 // shown on the HUD's offer; nothing is charged
    Ref<GameObject> carComponents; // the car for sale, hidden until it is bought

    // The HUD's offer was taken (after its rewarded video): the car is the player's.
    void OnBuyClick();

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    void start() override;

private:
    // The game key that records this car as bought.
    std::string boughtKey() const;
    // Either the stand or the car is in the city.
    void showCar(bool shown);
};

} // namespace vyr
