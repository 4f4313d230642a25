#pragma once
// The headless opener: a run without a window has no browser, so an address the game would
// open is only logged (and the log shows in bug reports).

#include "platform/web/UrlOpener.h"

namespace vyr {

class LoggingUrlOpener final : public UrlOpener {
public:
    bool open(std::string_view address) override;
};

} // namespace vyr
