#pragma once
// The "once per name" cause for log::warnOnce when a name the game or a script used is unknown
// (an axis nobody defined, a virtual button nobody registered). Those calls come every frame, so
// the cause is formatted on the stack rather than into a new string each call.

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vyr::input_detail {

class NameCause {
public:
    NameCause(std::string_view kind, std::string_view name) {
        const auto result = fmt::format_to_n(buffer_, sizeof buffer_, "input.{}:{}", kind, name);
        size_ = std::min<std::size_t>(result.size, sizeof buffer_);
    }

    std::string_view view() const { return {buffer_, size_}; }

private:
    char buffer_[160];
    std::size_t size_ = 0;
};

} // namespace vyr::input_detail
