#pragma once
// The kind of each of the city's missions: the mission giver holds it, the HUD picks its status
// panel by it.

namespace vyr {

enum class LevelType {
    Ultimate_Killing = 0,         // kill civilians
    Kill_Gangsters = 1,           // kill the gangsters of the mission
    Vehicle_Steeling_Roaming = 2, // steal and drive a car
    Bike_Steeling_Roaming = 3,    // steal and ride a bike
    Box_Delivery = 4,             // pick up and deliver a box
    Agent_PickDrop = 5,           // pick up and drop off an agent
    Superman_kill = 6,            // a further kill mission; the HUD shows the box-delivery panel
};

} // namespace vyr
