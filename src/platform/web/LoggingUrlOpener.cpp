/*
 * Logs the address and reports success without starting anything.
 */
#include "platform/web/LoggingUrlOpener.h"

#include "platform/engine/Log.h"

namespace vyr {

bool LoggingUrlOpener::open(std::string_view address) {
    log::info("Headless run: would open {}", address);
    return true;
}

} // namespace vyr
