#pragma once
// Facts about this build of the game that menus show or link to: the product name, the package
// identifier the store knows it by, and the web addresses of the store page, the publisher, the
// privacy policies and the catalogue's picture host. Read from assets/app.json.

#include <filesystem>
#include <string>

namespace vyr {

struct AppSettings {
    std::string productName = "Vyr City";    // shown by the start scene's loader
    std::string packageId = "city.vyr.game"; // also how the catalogue recognises this game
    // The rate button opens this followed by the package identifier.
    std::string storePagePrefix = "https://play.google.com/store/apps/details?id=";
    std::string publisherPage;        // "more games"
    std::string privacyPolicy;        // the menu's privacy pop-up
    std::string consentPrivacyPolicy; // the consent pop-up's privacy button
    std::string catalogueFileHost;    // pictures are fetched from here + "/s/<id>?dl=1"
};

// Reads the settings file over the defaults above. False with one line in `error` (file, key and
// what was expected) for a missing or malformed file, an unknown key, or an address that is not
// http or https.
bool loadAppSettings(const std::filesystem::path& file, AppSettings& out, std::string& error);

} // namespace vyr
