/*
 * Both address checks share one parser: the text before the first ':' is validated and lowered
 * into a scheme, the scheme is compared with a short list, and "//" plus at least one more
 * character must follow. Host, port and path are not examined.
 */
#include "platform/web/WebAddress.h"

#include <cctype>

namespace vyr {
namespace {

// A scheme is a letter followed by letters, digits, '+', '-' or '.'.
bool isSchemeChar(char c, bool first) {
    // A negative char passed to the <cctype> functions is undefined behaviour, hence the cast.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u))
        return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

// "scheme://" with something after it: "https:" alone or "http:/x" names no host.
bool hasAuthorityForm(std::string_view address, size_t colon) {
    return address.substr(colon + 1, 2) == "//" && address.size() > colon + 3;
}

} // namespace

std::string addressScheme(std::string_view address) {
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        if (!isSchemeChar(address[i], i == 0))
            return {};
        scheme += char(std::tolower(static_cast<unsigned char>(address[i])));
    }
    return scheme;
}

bool isDownloadAddress(std::string_view address) {
    const std::string scheme = addressScheme(address);
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return false;
    // The scheme keeps one character per input character, so its length is also the colon's index.
    return hasAuthorityForm(address, scheme.size());
}

bool isBrowserAddress(std::string_view address) {
    const std::string scheme = addressScheme(address);
    if (scheme != "http" && scheme != "https")
        return false;
    return hasAuthorityForm(address, scheme.size());
}

} // namespace vyr
