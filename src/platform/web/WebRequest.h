#pragma once
// The settings and identity of one download, shared by the main-thread client and the worker
// thread that runs the transfers.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vyr {

using WebRequestId = uint64_t;

enum class WebRequestKind { Text, Bytes, Image };

struct WebOptions {
    float timeoutSeconds = 15;             // whole transfer, connection included
    size_t maxBodyBytes = 8 * 1024 * 1024; // a longer body fails the request instead of truncating
    int maxRedirects = 3;                  // a catalogue behind a short link needs one or two
    // Local servers (tests, tools) must not be reached through the player's proxy settings.
    bool bypassProxy = false;
};

struct WebJob {
    WebRequestId id = 0;
    WebRequestKind kind = WebRequestKind::Text;
    std::string url;
    WebOptions options;
};

} // namespace vyr
