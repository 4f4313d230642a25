#pragma once
// Input events as steps of a headless script: the script runner reads steps into events and the
// --record recorder writes events back as steps, so a bug report replays as a script. The "at"
// time belongs to the caller and is neither read nor written here.

#include "platform/input/InputEvent.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace vyr {

// On a malformed step, returns false with an error naming the step kind and what was expected,
// e.g. keyDown: unknown key name "Q1".
bool inputEventFromJson(const nlohmann::json& step, InputEvent& out, std::string& error);
nlohmann::json inputEventToJson(const InputEvent& event);

} // namespace vyr
