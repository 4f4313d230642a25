#pragma once
// Reads the city's layout description (assets/city/*.json) into a CityPlan and checks it as a
// whole: a mistake is one line naming the file, the JSON position and what was expected, and no
// plan comes out, so the city is either built complete or not at all.

#include "city/CityPlan.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace vyr {

class CityLayoutReader {
public:
    // False with the error line when the file is missing, not JSON or not a valid layout.
    static bool readFile(const std::string& file, CityPlan& out, std::string& error);
    // The same for JSON already parsed; `file` names it in messages.
    static bool read(const nlohmann::json& layout, const std::string& file, CityPlan& out,
                     std::string& error);
};

} // namespace vyr
