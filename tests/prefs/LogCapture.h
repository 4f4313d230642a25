#pragma once
// Collects the engine's log lines for one test instead of printing them, with "once per cause"
// memory cleared so each test sees its own first warnings.

#include "platform/engine/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace vyr::test {

class LogCapture {
public:
    LogCapture() {
        log::forgetCauses();
        log::setSink([this](log::Level level, std::string_view line) {
            lines_.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() { log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings() const {
        std::vector<std::string> found;
        for (const auto& [level, line] : lines_)
            if (level == log::Level::Warning)
                found.push_back(line);
        return found;
    }

private:
    std::vector<std::pair<log::Level, std::string>> lines_;
};

} // namespace vyr::test
