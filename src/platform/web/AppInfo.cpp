/*
 * Gives the world one shared object for settings, outgoing addresses and quitting. Addresses are
 * checked here before the owned opener sees them, so an opener receives only http and https ones
 * from this path.
 */
#include "platform/web/AppInfo.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/web/WebAddress.h"

#include <cassert>

namespace vyr {

AppInfo::AppInfo(World& world, AppSettings settings, std::unique_ptr<UrlOpener> opener)
    : world_(world)
    , settings_(std::move(settings))
    , opener_(std::move(opener)) {
    assert(opener_ && "AppInfo needs an opener (LoggingUrlOpener when headless)");
    world_.services().set<AppInfo>(this);
}

AppInfo::~AppInfo() {
    // Clears the service slot only if it still holds this object, so a replacement registered
    // later stays in place.
    if (world_.services().get<AppInfo>() == this)
        world_.services().set<AppInfo>(nullptr);
}

std::string AppInfo::storePageAddress() const {
    return settings_.storePagePrefix + settings_.packageId;
}

bool AppInfo::openUrl(std::string_view address) {
    if (!isBrowserAddress(address)) {
        log::warn("Refused to open \"{}\": only http and https addresses leave the game", address);
        return false;
    }
    return opener_->open(address);
}

void AppInfo::quit() {
    log::info("Quit requested");
    world_.requestQuit();
}

} // namespace vyr
