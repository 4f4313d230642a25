/*
 * Reads the settings file through a table that maps each JSON key to a string member. Values
 * gather in a copy that reaches the caller only after every check has passed.
 */
#include "platform/web/AppSettings.h"

#include "platform/web/WebAddress.h"

#include "platform/engine/JsonFile.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace vyr {
namespace {

struct Entry {
    const char* key;
    // Pointer to the member that receives the value, which lets one loop fill every setting.
    std::string AppSettings::*field;
    bool address; // must be an http or https address when set
};

// A key absent from this table is rejected by the loader, so a new setting needs a row here as
// well as its member.
constexpr Entry kEntries[] = {
    {"productName", &AppSettings::productName, false},
    {"packageId", &AppSettings::packageId, false},
    {"storePagePrefix", &AppSettings::storePagePrefix, true},
    {"publisherPage", &AppSettings::publisherPage, true},
    {"privacyPolicy", &AppSettings::privacyPolicy, true},
    {"consentPrivacyPolicy", &AppSettings::consentPrivacyPolicy, true},
    {"catalogueFileHost", &AppSettings::catalogueFileHost, true},
};

} // namespace

bool loadAppSettings(const std::filesystem::path& file, AppSettings& out, std::string& error) {
    const std::string name = file.string();
    nlohmann::json doc;
    if (!readJsonObjectFile(name, "settings", doc, error))
        return false;
    // Starting from `out` keeps its values for keys the file omits, and a failure halfway leaves
    // `out` unchanged.
    AppSettings read = out;
    for (const auto& [key, value] : doc.items()) {
        const Entry* entry = nullptr;
        for (const Entry& e : kEntries)
            if (key == e.key)
                entry = &e;
        if (!entry) {
            error = fmt::format("{}: /{}: unknown setting", name, key);
            return false;
        }
        if (!value.is_string()) {
            error = fmt::format("{}: /{}: expected a string", name, key);
            return false;
        }
        const std::string text = value.get<std::string>();
        // An empty address is accepted and means the link is not set.
        if (entry->address && !text.empty() && !isBrowserAddress(text)) {
            error = fmt::format("{}: /{}: expected an http or https address, got \"{}\"", name, key,
                                text);
            return false;
        }
        read.*(entry->field) = text;
    }
    // Tested on the merged result: leaving a key out keeps the earlier value, while writing it as
    // "" fails here.
    if (read.productName.empty() || read.packageId.empty()) {
        error = fmt::format("{}: productName and packageId must not be empty", name);
        return false;
    }
    out = std::move(read);
    return true;
}

} // namespace vyr
