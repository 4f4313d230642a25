#pragma once
// How an address leaves the game: the desktop's browser or store, or, in a headless run, only a
// log line. AppInfo checks the address before any opener sees it.

#include <string_view>

namespace vyr {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed on (the opener logs why).
    virtual bool open(std::string_view address) = 0;
};

} // namespace vyr
