/*
 * Reads the ads settings from a JSON object, checking each key and value strictly. loadAdsSettings
 * works on a copy of the caller's settings and assigns it back only after every entry has passed,
 * so a failed load leaves them untouched. Keys absent from the file keep the caller's values.
 */
#include "platform/ads/AdsSettings.h"

#include "platform/engine/JsonFile.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace vyr {

// The match is exact and case-sensitive: "Completed" is refused. `out` is left as it was when the
// result is false.
bool parseVideoOutcome(std::string_view text, RewardVideoResults& out) {
    if (text == "completed")
        out = RewardVideoResults::Completed;
    else if (text == "skipped")
        out = RewardVideoResults::Skipped;
    else if (text == "failed")
        out = RewardVideoResults::Failed;
    else
        return false;
    return true;
}

bool loadAdsSettings(const std::filesystem::path& file, AdsSettings& out, std::string& error) {
    const std::string name = file.string();
    nlohmann::json doc;
    if (!readJsonObjectFile(name, "settings", doc, error))
        return false;
    AdsSettings read = out;
    for (const auto& [key, value] : doc.items()) {
        // Returns false so that a check can report and leave in one statement. A videoSeconds of
        // 61 gives the file name followed by "/videoSeconds: expected a number of seconds above 0,
        // at most 60".
        auto expected = [&](std::string_view what) {
            error = fmt::format("{}: /{}: expected {}", name, key, what);
            return false;
        };
        // At most one of `flag` and `seconds` is non-null for a key; the pointer chosen also
        // selects which type check applies below.
        bool* flag = key == "enabled"          ? &read.enabled
                     : key == "videoAvailable" ? &read.videoAvailable
                     : key == "overlays"       ? &read.overlays
                                               : nullptr;
        float* seconds = key == "interstitialSeconds" ? &read.interstitialSeconds
                         : key == "videoSeconds"      ? &read.videoSeconds
                                                      : nullptr;
        if (flag) {
            if (!value.is_boolean())
                return expected("true or false");
            *flag = value.get<bool>();
        } else if (seconds) {
            if (!value.is_number() || value.get<double>() <= 0 || value.get<double>() > 60)
                return expected("a number of seconds above 0, at most 60");
            *seconds = value.get<float>();
        } else if (key == "videoOutcome") {
            // The type is tested first because get<std::string>() throws on a value that is not a
            // string.
            if (!value.is_string() ||
                !parseVideoOutcome(value.get<std::string>(), read.videoOutcome))
                return expected("\"completed\", \"skipped\" or \"failed\"");
        } else {
            error = fmt::format("{}: /{}: unknown setting", name, key);
            return false;
        }
    }
    out = read;
    return true;
}

} // namespace vyr
