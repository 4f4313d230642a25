#pragma once
// Shared by the input tests: settings built from JSON text; their warnings go into a LogCapture.

#include "platform/input/InputSettings.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vyr::test {

inline InputSettings settingsFrom(std::string_view json) {
    InputSettings settings;
    std::string error;
    EXPECT_TRUE(parseSettings(json, "test.json", settings, error)) << error;
    return settings;
}

} // namespace vyr::test
