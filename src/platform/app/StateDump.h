#pragma once
// The state dump: one JSON document of the scene, the clock, every object with its registered
// component fields, the profile, analytics events and warnings. Tests and bug reports compare
// these; later features add fields but never rename these.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace vyr {

class World;

void buildStateDump(World& world, nlohmann::json& out);
bool writeStateDump(World& world, const std::string& file, std::string& error);

} // namespace vyr
