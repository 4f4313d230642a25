#include "platform/input/InputSettings.h"

#include "InputTestSupport.h"
#include "platform/input/Input.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vyr {
namespace {

namespace ev = input_event;
namespace fs = std::filesystem;

// The real defaults file from the asset folder, so a change to it can break the two tests that
// read it.
const fs::path projectDefaults = fs::path(VYR_TEST_ASSETS) / "input.json";

class SettingsFiles : public ::testing::Test {
protected:
    fs::path write(const char* name, std::string_view text) { return scratch_.write(name, text); }

    test::LogCapture log;
    test::ScratchDir scratch_;
    // Bound to scratch_, so it has to stay declared after it: members are initialised in
    // declaration order.
    const fs::path& dir_ = scratch_.path();
};

TEST_F(SettingsFiles, TheProjectDefaultsDefineEveryAxisTheGameReads) {
    InputSettings settings;
    std::string error;
    // No file was written to the scratch folder, so the second path leads nowhere and the defaults
    // alone are tested.
    ASSERT_TRUE(loadSettings(projectDefaults, dir_ / "input.json", settings, error)) << error;
    Input input;
    input.applySettings(settings);
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
                             "Fire1", "Fire2", "Fire3", "Jump", "X", "Submit", "Cancel"})
        EXPECT_TRUE(input.hasAxis(name)) << name;
}

TEST_F(SettingsFiles, TheProjectDefaultsReadTheGamepadTheWayTheGameExpects) {
    InputSettings settings;
    std::string error;
    // An empty second path means that there is no player's file at all.
    ASSERT_TRUE(loadSettings(projectDefaults, {}, settings, error)) << error;
    Input input;
    input.applySettings(settings);
    input.push(ev::GamepadAxisMotion{GamepadAxis::LeftY, 1});
    input.push(ev::GamepadAxisMotion{GamepadAxis::RightTrigger, 0.8f});
    input.push(ev::GamepadButtonDown{GamepadButton::A});
    // One frame must be enough: pushed events take effect in beginFrame, and the button edges
    // below exist in that frame only.
    input.beginFrame(0.02f);
    EXPECT_EQ(input.getAxis("Vertical"), 1) << "stick up drives forward";
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    // Button A is bound to both Jump and Submit, so one press has to raise an edge on each.
    EXPECT_TRUE(input.getButtonDown("Jump"));
    EXPECT_TRUE(input.getButtonDown("Submit"));
    EXPECT_FALSE(input.getButton("Cancel"));
}

TEST_F(SettingsFiles, ThePlayersFileReplacesAnAxisByNameAndKeepsTheRest) {
    const fs::path defaults = write("defaults.json", R"({"axes": [
        {"name": "Horizontal", "type": "keys", "positive": "D", "negative": "A"},
        {"name": "Horizontal", "type": "gamepad", "axis": "LeftX"},
        {"name": "Jump", "type": "keys", "positive": "Space"}]})");
    // The player's Horizontal has to push out both default entries of that name, the keys and the
    // gamepad one. Lean has no default and is simply added.
    const fs::path user = write("input.json", R"({"axes": [
        {"name": "Horizontal", "type": "keys", "positive": "L", "negative": "J"},
        {"name": "Lean", "type": "keys", "positive": "E", "negative": "Q"}]})");
    InputSettings settings;
    std::string error;
    ASSERT_TRUE(loadSettings(defaults, user, settings, error)) << error;

    Input input;
    input.applySettings(settings);
    input.push(ev::KeyDown{Key::D});
    input.push(ev::KeyDown{Key::J});
    input.push(ev::KeyDown{Key::Space});
    input.push(ev::GamepadAxisMotion{GamepadAxis::LeftX, 1});
    input.beginFrame(0.02f);
    // D and the stick are pushed to +1 while J gives -1. If either default entry had survived, the
    // result would no longer come from J alone. The raw value is read so that smoothing plays no
    // part.
    EXPECT_EQ(input.getAxisRaw("Horizontal"), -1) << "only the player's J/L remain";
    EXPECT_TRUE(input.getButton("Jump"));
    EXPECT_TRUE(input.hasAxis("Lean"));
}

TEST_F(SettingsFiles, AMalformedPlayersFileIsReportedAndTheDefaultsStay) {
    const fs::path defaults = write("defaults.json", R"({"axes": [
        {"name": "Jump", "type": "keys", "positive": "Space"}]})");
    const fs::path user = write("input.json", R"({"axes": [
        {"name": "Jump", "type": "keys", "positive": "Spacebar"}]})");
    InputSettings settings;
    std::string error;
    ASSERT_TRUE(loadSettings(defaults, user, settings, error)) << error;
    ASSERT_EQ(settings.bindings.size(), 1u);
    EXPECT_EQ(settings.bindings[0].positive, Key::Space);
    EXPECT_EQ(log.count(user.string(), log::Level::Warning), 1);
    EXPECT_EQ(log.count("\"Spacebar\"", log::Level::Warning), 1);
}

TEST_F(SettingsFiles, AMissingPlayersFileIsNormal) {
    InputSettings settings;
    std::string error;
    ASSERT_TRUE(loadSettings(projectDefaults, dir_ / "none.json", settings, error)) << error;
    EXPECT_EQ(log.count("input", log::Level::Warning), 0);
}

TEST_F(SettingsFiles, ABrokenDefaultFileFailsNamingTheFile) {
    // The text breaks off in the middle of an entry, which makes it invalid JSON rather than a
    // wrong setting.
    const fs::path defaults = write("defaults.json", R"({"axes": [ {"name": )");
    InputSettings settings;
    std::string error;
    EXPECT_FALSE(loadSettings(defaults, {}, settings, error));
    EXPECT_NE(error.find(defaults.string()), std::string::npos) << error;
    // Unlike the player's file, absent defaults are an error, because there is nothing left to
    // fall back on.
    EXPECT_FALSE(loadSettings(dir_ / "absent.json", {}, settings, error));
    EXPECT_NE(error.find("absent.json: cannot be read"), std::string::npos) << error;
}

struct ErrorCase {
    const char* name;
    const char* json;
    const char* expected;
};

const ErrorCase errorCases[] = {
    {.name = "NotJson", .json = "{axes", .expected = "test.json:1:2: syntax error"},
    {.name = "ANumberNoDoubleHolds",
     .json = "{\"axes\": [{\"name\": \"Jump\",\n \"sensitivity\": 1e999}]}",
     .expected = "test.json:2:17: number overflow parsing '1e999'"},
    {.name = "ANumberNoFloatHolds",
     .json = R"({"axes": [{"name": "Jump", "type": "keys", "positive": "A", "gravity": 1e300}]})",
     .expected = "\"gravity\": expected a number of 0 or more"},
    {.name = "NoAxesArray",
     .json = R"({"axis": []})",
     .expected = "test.json: expected an object with an \"axes\" array"},
    {.name = "EntryNotAnObject",
     .json = R"({"axes": [3]})",
     .expected = "test.json: axes[0]: expected an object"},
    {.name = "MissingName",
     .json = R"({"axes": [{"type": "keys", "positive": "A"}]})",
     .expected = "axes[0]: \"name\": expected a non-empty string"},
    {.name = "UnknownType",
     .json = R"({"axes": [{"name": "Jump", "type": "joystick"}]})",
     .expected = "axes[0] (\"Jump\"): \"type\": expected \"keys\", \"mouse\" or \"gamepad\""},
    {.name = "UnknownKeyName",
     .json = R"({"axes": [{"name": "Jump", "type": "keys", "positive": "Spacebar"}]})",
     .expected = "axes[0] (\"Jump\"): \"positive\": unknown key name \"Spacebar\""},
    {.name = "KeyNameNotAString",
     .json = R"({"axes": [{"name": "Jump", "type": "keys", "positive": 32}]})",
     .expected = "\"positive\": expected a key name string"},
    {.name = "KeysWithoutPositive",
     .json = R"({"axes": [{"name": "Jump", "type": "keys", "negative": "S"}]})",
     .expected = "\"positive\": expected a key name"},
    {.name = "GravityNotANumber",
     .json = R"({"axes": [{"name": "H", "type": "keys", "positive": "D", "gravity": "3"}]})",
     .expected = "axes[0] (\"H\"): \"gravity\": expected a number of 0 or more"},
    {.name = "NegativeSensitivity",
     .json = R"({"axes": [{"name": "H", "type": "keys", "positive": "D", "sensitivity": -1}]})",
     .expected = "\"sensitivity\": expected a number of 0 or more"},
    {.name = "SnapNotABool",
     .json = R"({"axes": [{"name": "H", "type": "keys", "positive": "D", "snap": 1}]})",
     .expected = "\"snap\": expected true or false"},
    {.name = "MisspeltField",
     .json = R"({"axes": [{"name": "H", "type": "keys", "postive": "D"}]})",
     .expected = "unknown field \"postive\" for a keys entry"},
    {.name = "FieldOfAnotherType",
     .json = R"({"axes": [{"name": "M", "type": "mouse", "axis": "X", "gravity": 3}]})",
     .expected = "unknown field \"gravity\" for a mouse entry"},
    {.name = "UnknownMouseAxis",
     .json = R"({"axes": [{"name": "M", "type": "mouse", "axis": "Z"}]})",
     .expected = "\"axis\": expected \"X\", \"Y\" or \"Wheel\""},
    {.name = "UnknownGamepadAxis",
     .json = R"({"axes": [{"name": "G", "type": "gamepad", "axis": "LeftZ"}]})",
     .expected = "\"axis\": expected \"LeftX\""},
    {.name = "ThresholdOutOfRange",
     .json = R"({"axes": [{"name": "G", "type": "gamepad", "axis": "LeftTrigger",
                            "threshold": 2}]})",
     .expected = "\"threshold\": expected a number from 0 to 1"},
    {.name = "LaterEntryIsNamed",
     .json = R"({"axes": [{"name": "A", "type": "keys", "positive": "A"},
                          {"name": "B", "type": "keys", "positive": "Q1"}]})",
     .expected = "axes[1] (\"B\"): \"positive\": unknown key name \"Q1\""},
};

class SettingsErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SettingsErrors, NameTheFileTheEntryAndWhatWasExpected) {
    InputSettings settings;
    settings.bindings.emplace_back().name = "Kept";
    std::string error;
    EXPECT_FALSE(parseSettings(GetParam().json, "test.json", settings, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_EQ(error.rfind("test.json:", 0), 0u) << error;
    ASSERT_EQ(settings.bindings.size(), 1u) << "a failed parse leaves the settings alone";
}

INSTANTIATE_TEST_SUITE_P(InputSettings, SettingsErrors, ::testing::ValuesIn(errorCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr
