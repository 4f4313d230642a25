#pragma once
// The engine's log: levelled lines to stderr (or a sink tests install), a single switchable gate
// for debug lines, and the list of warnings that the state dump reports. Cheap when a level is
// off: nothing is formatted.

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::log {

enum class Level { Debug, Info, Warning, Error, Off };

// Parses "debug", "info", "warning", "error" or "off"; false for anything else.
bool parseLevel(std::string_view text, Level& out);
std::string_view levelName(Level level);

void setLevel(Level level);
Level level();

// The one gate for debug lines; closed by default so debug output costs nothing in play.
void setDebugGate(bool open);
bool debugGate();

using Sink = std::function<void(Level, std::string_view)>;
// Replaces the stderr writer (tests capture lines this way); an empty sink restores stderr.
void setSink(Sink sink);

void write(Level level, std::string_view message);

// Warnings logged since start (or the last clear), for the state dump.
const std::vector<std::string>& warnings();
void clearWarnings();

// True the first time a cause is seen: "log once per cause, not per frame".
bool firstTime(std::string_view cause);
void forgetCauses();

inline bool enabled(Level l) {
    return l >= level() && (l != Level::Debug || debugGate());
}

template <class... A>
void debug(fmt::format_string<A...> f, A&&... args) {
    if (enabled(Level::Debug))
        write(Level::Debug, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void info(fmt::format_string<A...> f, A&&... args) {
    if (enabled(Level::Info))
        write(Level::Info, fmt::format(f, std::forward<A>(args)...));
}
// Warnings are always recorded for the dump, even when the level hides them.
template <class... A>
void warn(fmt::format_string<A...> f, A&&... args) {
    write(Level::Warning, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... args) {
    write(Level::Error, fmt::format(f, std::forward<A>(args)...));
}

// A warning logged only the first time its cause is met.
template <class... A>
void warnOnce(std::string_view cause, fmt::format_string<A...> f, A&&... args) {
    if (firstTime(cause))
        write(Level::Warning, fmt::format(f, std::forward<A>(args)...));
}

} // namespace vyr::log
