#include "platform/app/AssetLocator.h"

#include <system_error>

#ifndef VYR_ASSETS_BESIDE_PROGRAM
#define VYR_ASSETS_BESIDE_PROGRAM "../share/vyrcity/assets"
#endif
#ifndef VYR_BUILD_PROGRAM_DIR
#define VYR_BUILD_PROGRAM_DIR ""
#endif
#ifndef VYR_SOURCE_ASSETS
#define VYR_SOURCE_ASSETS ""
#endif

namespace vyr {

namespace fs = std::filesystem;

AssetLocator::AssetLocator(fs::path executable, fs::path besideProgram, fs::path buildProgramFolder,
                           fs::path sourceAssets)
    : executable_(std::move(executable))
    , besideProgram_(std::move(besideProgram))
    , buildProgramFolder_(std::move(buildProgramFolder))
    , sourceAssets_(std::move(sourceAssets)) {}

AssetLocator AssetLocator::forThisProgram() {
    std::error_code ignored;
    // Linux names the running program's file here, whatever the working folder or PATH was.
    fs::path executable = fs::read_symlink("/proc/self/exe", ignored);
    return AssetLocator(std::move(executable), VYR_ASSETS_BESIDE_PROGRAM, VYR_BUILD_PROGRAM_DIR,
                        VYR_SOURCE_ASSETS);
}

bool AssetLocator::holdsData(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_regular_file(folder / "project.json", ignored);
}

std::vector<AssetLocator::Place> AssetLocator::places(const std::string& option,
                                                      const char* environment) const {
    if (!option.empty())
        return {{"--assets", option, true}};
    if (environment && *environment)
        return {{"$VYR_ASSETS", environment, true}};
    std::vector<Place> out;
    if (executable_.empty())
        return out;
    const fs::path programFolder = executable_.parent_path();
    out.push_back({"beside the program", (programFolder / besideProgram_).lexically_normal()});
    std::error_code ignored;
    if (!buildProgramFolder_.empty() && !sourceAssets_.empty() &&
        fs::equivalent(programFolder, buildProgramFolder_, ignored))
        out.push_back({"the source tree", sourceAssets_});
    return out;
}

AssetLocator::Result AssetLocator::find(const std::string& option, const char* environment) const {
    const std::vector<Place> tried = places(option, environment);
    Result result;
    for (const Place& place : tried) {
        if (holdsData(place.folder)) {
            result.folder = place.folder;
            result.origin = place.origin;
            return result;
        }
    }
    if (tried.empty()) {
        result.error = "no game data: the program's own file is unknown; pass --assets DIR or set "
                       "VYR_ASSETS";
        return result;
    }
    result.folder = tried.front().folder;
    result.origin = tried.front().origin;
    result.error = "no game data (project.json) in";
    for (size_t i = 0; i < tried.size(); ++i) {
        result.error += i == 0 ? " " : " or ";
        result.error += "\"" + tried[i].folder.string() + "\" (" + tried[i].origin + ")";
    }
    if (!tried.front().chosen)
        result.error += ": install the game's data there, or pass --assets DIR or set VYR_ASSETS";
    return result;
}

} // namespace vyr
