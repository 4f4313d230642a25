#include "platform/prefs/ProfilePath.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace vyr {
namespace {

// Unset and empty variables come out alike, as an empty view. The view points into the process
// environment, so resolveProfilePath turns it into a path of its own before returning.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

std::filesystem::path resolveProfilePath(const std::optional<std::string>& cliValue) {
    // An empty --profile is a mistake (an unset shell variable), never a wish for the player's
    // own profile: falling back would write a real profile quietly.
    if (cliValue && cliValue->empty())
        throw std::runtime_error("--profile: the file name is empty; give a file or :memory:");
    if (cliValue)
        return *cliValue;
    if (std::string_view env = environment("VYR_PROFILE"); !env.empty())
        return env;
    // XDG asks to ignore a relative XDG_DATA_HOME, as if it were unset.
    if (std::filesystem::path xdg = environment("XDG_DATA_HOME"); xdg.is_absolute())
        return xdg / "vyrcity" / "profile.db";
    if (std::string_view home = environment("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local" / "share" / "vyrcity" / "profile.db";
    throw std::runtime_error(
        "cannot tell where to keep the profile: HOME is not set; pass --profile <file> or set "
        "VYR_PROFILE");
}

} // namespace vyr
