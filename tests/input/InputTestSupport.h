#pragma once
// Shared by the input tests: settings built from JSON text, and the engine's warnings captured
// per test with the once-per-cause memory cleared.

#include "platform/engine/Log.h"
#include "platform/input/InputSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::test {

inline InputSettings settingsFrom(std::string_view json) {
    InputSettings settings;
    std::string error;
    EXPECT_TRUE(parseSettings(json, "test.json", settings, error)) << error;
    return settings;
}

class CapturedLog {
public:
    CapturedLog() {
        log::forgetCauses();
        log::setSink([this](log::Level level, std::string_view line) {
            if (level >= log::Level::Warning)
                lines_.emplace_back(line);
        });
    }
    ~CapturedLog() { log::setSink({}); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // Warning and error lines mentioning text.
    long count(std::string_view text) const {
        return std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

private:
    std::vector<std::string> lines_;
};

} // namespace vyr::test
