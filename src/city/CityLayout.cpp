#include "city/CityLayout.h"

#include "city/CityBuilder.h"
#include "city/CityLayoutReader.h"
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
        world().scenes().failLoad("CityLayout: layoutFile \"" + layoutFile +
                                  "\": expected a path under the asset folder");
        return;
    }
    const std::string file = (world().scenes().assetRoot() / relative).string();
    CityPlan plan;
    std::string error;
    // A scene without its city is no scene to play: the load fails with the layout's line.
    if (!CityLayoutReader::readFile(file, plan, error)) {
        world().scenes().failLoad(error);
        return;
    }
    CityBuilder(world(), transform(), plan).build();
    built_ = true;
}

} // namespace vyr
