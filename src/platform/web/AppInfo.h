#pragma once
// The application as game code sees it: its name and identifiers, the configured web addresses,
// opening an address outside the game (browser or store) and quitting. Only http and https
// addresses ever leave the game; anything else is refused with a log line.

#include "platform/web/AppSettings.h"
#include "platform/web/UrlOpener.h"

#include <memory>
#include <string>
#include <string_view>

namespace vyr {

class World;

class AppInfo {
public:
    // Takes its place in the world's services until destroyed.
    AppInfo(World& world, AppSettings settings, std::unique_ptr<UrlOpener> opener);
    ~AppInfo();
    AppInfo(const AppInfo&) = delete;
    AppInfo& operator=(const AppInfo&) = delete;

    const AppSettings& settings() const { return settings_; }
    const std::string& productName() const { return settings_.productName; }
    const std::string& packageId() const { return settings_.packageId; }
    // This game's own page in the store: the rate button's target.
    std::string storePageAddress() const;

    // True when the address was handed to the opener.
    bool openUrl(std::string_view address);
    // Ends the run after the current frame.
    void quit();

private:
    World& world_;
    AppSettings settings_;
    std::unique_ptr<UrlOpener> opener_;
};

} // namespace vyr
