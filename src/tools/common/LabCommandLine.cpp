#include "tools/common/LabCommandLine.h"

#include "platform/app/LaunchOptions.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace vyr {

std::string checkLabName(const std::string& option, const std::string& name, const char* what) {
    bool plain = !name.empty() && name.size() <= 64;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            plain = false;
    if (plain)
        return {};
    return option + ": \"" + name + "\" is not " + what + " name (letters, digits, _ and - only)";
}

std::string checkLabSeconds(const std::string& text, double most, double& out) {
    double v = 0;
    if (readFiniteNumber(text, v) && v > 0 && v <= most) {
        out = v;
        return {};
    }
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", most);
    return std::string("--seconds: must be a number above 0 and at most ") + limit + ", got \"" +
           text + "\"";
}

std::string checkTraceFolder(const std::string& csv) {
    const std::filesystem::path folder = std::filesystem::path(csv).parent_path();
    std::error_code ignored;
    if (folder.empty() || std::filesystem::is_directory(folder, ignored))
        return {};
    return "--csv: no folder \"" + folder.string() + "\" to write \"" + csv + "\" in";
}

} // namespace vyr
