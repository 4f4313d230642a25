#pragma once
// Which kinds of address the game will touch. Downloads take http, https and file; opening an
// address outside the game takes only http and https (store pages are https links).

#include <string>
#include <string_view>

namespace vyr {

// The scheme before the first ':' in lower case, or empty when the text has none.
std::string addressScheme(std::string_view address);

bool isDownloadAddress(std::string_view address);
bool isBrowserAddress(std::string_view address);

} // namespace vyr
