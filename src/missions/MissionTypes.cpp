/*
 * Makes the mission code's enumerations and component types known by name. The two registerEnum
 * calls pair text with enumerators and take no registry argument, while the component types are
 * added to the registry passed in, each under a name equal to its class name.
 */
#include "missions/MissionTypes.h"

#include "core/LevelType.h"
#include "missions/Destroyables.h"
#include "missions/MapMarker.h"
#include "missions/MissionEndScript.h"
#include "missions/MissionPoint.h"
#include "missions/MissionStartScript.h"
#include "missions/TargetLocator.h"
#include "missions/TestDestroy.h"
#include "missions/TutorialLoop.h"
#include "missions/waterDamage.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerMissionTypes(TypeRegistry& registry) {
    registerEnum<LevelType>({
        {"Ultimate_Killing", LevelType::Ultimate_Killing},
        {"Kill_Gangsters", LevelType::Kill_Gangsters},
        {"Vehicle_Steeling_Roaming", LevelType::Vehicle_Steeling_Roaming},
        {"Bike_Steeling_Roaming", LevelType::Bike_Steeling_Roaming},
        {"Box_Delivery", LevelType::Box_Delivery},
        {"Agent_PickDrop", LevelType::Agent_PickDrop},
        {"Superman_kill", LevelType::Superman_kill},
    });
    // TutorialLoop reflects its `step` field with this type. The values 0, 1 and 2 also matter
    // there, because it converts a step number straight to Steps.
    registerEnum<Steps>(
        {{"Step1", Steps::Step1}, {"Step2", Steps::Step2}, {"Step3", Steps::Step3}});

    registry.add<MissionPoint>("MissionPoint");
    registry.add<MapMarker>("MapMarker");
    registry.add<MissionStartScript>("MissionStartScript");
    registry.add<MissionEndScript>("MissionEndScript");
    registry.add<TestDestroy>("TestDestroy");
    registry.add<Destroyables>("Destroyables");
    registry.add<TargetLocator>("TargetLocator");
    registry.add<TutorialLoop>("TutorialLoop");
    registry.add<waterDamage>("waterDamage");
}

} // namespace vyr
