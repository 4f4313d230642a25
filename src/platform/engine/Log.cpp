/*
 * Filters messages by level and passes them to the sink, or to stderr when none is set. All
 * settings, collected warnings and seen causes live in one shared state for the whole process.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <set>

namespace vyr::log {
namespace {

struct State {
    Level level = Level::Info;
    bool debugGate = false;
    Sink sink;
    std::vector<std::string> warnings;
    // The transparent comparison lets firstTime search with a string_view without building a
    // string.
    std::set<std::string, std::less<>> causes;
};

State& state() {
    // Built on first use, so logging works even during static initialisation elsewhere.
    static State s;
    return s;
}

} // namespace

// Matches exactly, including case; out is left alone when nothing matches.
bool parseLevel(std::string_view text, Level& out) {
    static constexpr std::pair<std::string_view, Level> names[] = {
        {"debug", Level::Debug}, {"info", Level::Info}, {"warning", Level::Warning},
        {"error", Level::Error}, {"off", Level::Off},
    };
    for (auto [name, l] : names) {
        if (name == text) {
            out = l;
            return true;
        }
    }
    return false;
}

std::string_view levelName(Level l) {
    switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    case Level::Off: return "off";
    }
    return "?";
}

void setLevel(Level l) {
    state().level = l;
}
Level level() {
    return state().level;
}
void setDebugGate(bool open) {
    state().debugGate = open;
}
bool debugGate() {
    return state().debugGate;
}
void setSink(Sink sink) {
    state().sink = std::move(sink);
}

void write(Level l, std::string_view message) {
    State& s = state();
    // Recorded before the filter, so warnings are collected even when the level hides them.
    if (l == Level::Warning)
        s.warnings.emplace_back(message);
    if (l < s.level || (l == Level::Debug && !s.debugGate))
        return;
    if (s.sink) {
        s.sink(l, message);
        return;
    }
    // Precisions are passed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%.*s] %.*s\n", int(levelName(l).size()), levelName(l).data(),
                 int(message.size()), message.data());
}

const std::vector<std::string>& warnings() {
    return state().warnings;
}
void clearWarnings() {
    state().warnings.clear();
}

// True once per cause until forgetCauses empties the set; asking also records the cause.
bool firstTime(std::string_view cause) {
    auto& causes = state().causes;
    if (causes.find(cause) != causes.end())
        return false;
    causes.emplace(cause);
    return true;
}

void forgetCauses() {
    state().causes.clear();
}

} // namespace vyr::log
