#pragma once
// What the start and end triggers share: which entering collider counts as a vehicle, and the
// game manager's objects they show, each skipped (warned once) when the manager or the object
// is missing.

#include <string_view>

namespace vyr {

class Collider;
class GameObject;
class World;

// The vehicle a collider belongs to: its own object when tagged "Vehicle", else, for a solid
// collider on a car's child object, the car's rigid body object when that is tagged "Vehicle".
// Triggers on a car (its door handle) never count. Null for anything else.
GameObject* vehicleOf(Collider& collider);

// The first active object tagged `tag`, or null with one warning naming the tag.
GameObject* taggedObject(World& world, std::string_view tag, std::string_view who);

// Shows the game manager's ShowHidePanel.
void showMissionPanel();

// Activates the game manager's MissionEndObject[mission].
void activateMissionEnd(int mission);

} // namespace vyr
