#include "city/CityLayout.h"

#include "city/CityBuilder.h"
#include "city/CityLayoutReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

#include <filesystem>

namespace vyr {
namespace {

// Only files inside the asset folder: a relative path that never climbs out of it.
bool underAssets(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name())
        return false;
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

} // namespace

void CityLayout::reflect(TypeBuilder<CityLayout>& t) {
    t.field("layoutFile", &CityLayout::layoutFile).state("built", &CityLayout::built_);
}

void CityLayout::awake() {
    built_ = false;
    const std::filesystem::path relative(layoutFile);
    if (!underAssets(relative)) {
        log::error("CityLayout: layoutFile \"{}\": expected a path under the asset folder",
                   layoutFile);
        return;
    }
    const std::string file = (world().scenes().assetRoot() / relative).string();
    CityPlan plan;
    std::string error;
    if (!CityLayoutReader::readFile(file, plan, error)) {
        log::error("{}", error);
        return;
    }
    CityBuilder(world(), transform(), plan).build();
    built_ = true;
}

} // namespace vyr
