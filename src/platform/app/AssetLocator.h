#pragma once
// Finds the game's data folder (the one holding project.json). The player's own choice comes
// first: --assets, then $VYR_ASSETS; a folder so named is final, so a typo is reported rather
// than quietly replaced by other data. Then the folder beside the program, where an install puts
// it (<prefix>/bin/vyrcity reads <prefix>/share/vyrcity/assets) and the build tree mirrors it;
// and last, only for a program run from its own build tree, the source tree's assets/.

#include <filesystem>
#include <string>
#include <vector>

namespace vyr {

class AssetLocator {
public:
    struct Result {
        // The data folder; on failure the first place looked at, for callers that carry on.
        std::filesystem::path folder;
        std::string origin; // "--assets", "$VYR_ASSETS", "beside the program", "the source tree"
        std::string error;  // empty when found; else one line naming every place looked at
    };

    // `executable`: the running program; `besideProgram`: the data folder relative to its
    // folder; `buildProgramFolder` and `sourceAssets`: this build's output folder and the source
    // tree's data, used only for a program inside that output folder.
    AssetLocator(std::filesystem::path executable, std::filesystem::path besideProgram,
                 std::filesystem::path buildProgramFolder, std::filesystem::path sourceAssets);

    // The locator of the running program, with the places this build was configured with.
    static AssetLocator forThisProgram();

    // `option`: --assets or empty; `environment`: $VYR_ASSETS, null or empty when unset.
    Result find(const std::string& option, const char* environment) const;

private:
    // Where a folder came from and whether the player named it.
    struct Place {
        std::string origin;
        std::filesystem::path folder;
        bool chosen = false;
    };

    static bool holdsData(const std::filesystem::path& folder);
    std::vector<Place> places(const std::string& option, const char* environment) const;

    std::filesystem::path executable_;
    std::filesystem::path besideProgram_;
    std::filesystem::path buildProgramFolder_;
    std::filesystem::path sourceAssets_;
};

} // namespace vyr
