#pragma once
// One entry of the analytics log: an ads call or an analytics event, when it happened and with
// what arguments.

#include <cstdint>
#include <string>

namespace vyr {

struct AnalyticsRecord {
    double time = 0;     // scaled game seconds since start (stands still in the pause)
    double realtime = 0; // real seconds since start
    std::string call;    // "showBanner", "showInterstitial", "recordEvent", ...
    // What happened, by name: an analytics event's own name ("lvlcp_1"), else the ads call's name.
    std::string event;
    std::string args; // a JSON object, as text
};

} // namespace vyr
