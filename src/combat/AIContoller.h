#pragma once
// The city's population manager: the limits and live counts of traffic, pedestrians and police,
// the templates the spawners copy, and the two cameras (on foot and driving) the rest of the
// game reaches through it. Spawned members give their place back through it when removed.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kits/traffic/PopulationCounter.h"

#include <vector>

namespace vyr {

class ThirdPersonCamera;
class VehicleCamera;

class AIContoller : public Component, public PopulationCounter {
public:
    static void reflect(TypeBuilder<AIContoller>& t);

    static inline InstanceSlot<AIContoller> manager; // the city's population manager

    bool showStatus = true;                   // the designers' status display
    int maxVehicles = 8;                      // traffic cars at most
    int maxHumans = 8;                        // pedestrians at most
    int maxPoliceMan = 3;                     // police officers at most
    int maxPoliceVehicle = 2;                 // police cars at most
    Ref<VehicleCamera> vehicleCamera;         // the camera while the player drives
    Ref<ThirdPersonCamera> playerCamera;      // the on-foot camera: the population gathers round it
    std::vector<TemplateRef> vehiclesPrefabs; // traffic cars
    std::vector<TemplateRef> humansPrefabs;   // pedestrians
    std::vector<TemplateRef> policeManPrefabs;     // police officers
    std::vector<TemplateRef> policeVehiclePrefabs; // police cars
    int currentVehicles = 0;                       // live traffic cars
    int currentHumans = 0;                         // live pedestrians
    int currentPoliceMan = 0;                      // live police officers
    int currentPoliceVehicle = 0;                  // live police cars
    Ref<Transform> player;                         // the population centre, set at wake

    // Removes a vehicle `seconds` from now and gives its place back to the live manager, if any
    // (through its despawner when it has one, so a car is never counted off twice).
    static void removeVehicleLater(GameObject& vehicle, float seconds);
    // Gives a spawned member's place back when it dies or leaves by any way but its despawner;
    // false when it holds no place (never spawned, or given back already).
    static bool releaseMember(GameObject& member);

    // The four limits are the designers' values times this factor (0 to 10), rounded.
    float populationFactor() const { return factor_; }
    // Police limits set by the police switches while playing; the factor applies to them too.
    void setPoliceManLimit(int total);
    void setPoliceVehicleLimit(int total);

    // PopulationCounter: what the despawner and the console see.
    Transform* populationCentre() const override { return player.get(); }
    void decreaseHumans() override { --currentHumans; }
    void decreaseVehicles() override { --currentVehicles; }
    void setPopulationFactor(float factor) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void applyFactor();

    float factor_ = 1;
    // The limits as the designers set them, before the factor.
    int baseVehicles_ = 0;
    int baseHumans_ = 0;
    int basePoliceMan_ = 0;
    int basePoliceVehicle_ = 0;
};

} // namespace vyr
