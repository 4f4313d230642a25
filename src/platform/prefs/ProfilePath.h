#pragma once
// Where the player's profile lives on disk, decided once at start-up from the command line, the
// environment and the XDG data folder.

#include <filesystem>
#include <optional>
#include <string>

namespace vyr {

// The `--profile` value if given, else $VYR_PROFILE if non-empty, else
// $XDG_DATA_HOME/vyrcity/profile.db, else $HOME/.local/share/vyrcity/profile.db.
// Throws std::runtime_error when none of them names a place, and for an empty `--profile`.
std::filesystem::path resolveProfilePath(const std::optional<std::string>& cliValue);

} // namespace vyr
