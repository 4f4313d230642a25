#pragma once
// The named axes and buttons game code reads ("Horizontal", "Fire1", ...), bound to keys, mouse
// motion and gamepad axes. Loaded from the project's assets/input.json, then the player's own
// input.json beside the profile replaces whole axes by name, so controls remap without a rebuild.

#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

enum class AxisSource { Keys, Mouse, Gamepad };
enum class MouseAxis { X, Y, Wheel };

// One entry of a named axis. Several entries may share a name: the one reading the largest
// magnitude this frame wins, so the keyboard and the gamepad both drive "Horizontal".
struct AxisBinding {
    std::string name;
    AxisSource source = AxisSource::Keys;

    // Keys: the value moves toward the held direction at sensitivity units/s and falls back to 0
    // at gravity units/s; snap drops it to 0 first when the direction reverses.
    Key positive = Key::None;
    Key negative = Key::None;
    Key altPositive = Key::None;
    Key altNegative = Key::None;
    float gravity = 3;
    bool snap = false;

    MouseAxis mouseAxis = MouseAxis::X;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    // A gamepad entry with a threshold also presses the axis's button past it (trigger as Fire1).
    std::optional<float> threshold;

    // Keys and gamepad read 0 inside the dead zone; mouse deltas have none. The defaults are the
    // keyboard's: a gamepad entry defaults to dead 0.19 and sensitivity 1, a mouse one to 1.
    float dead = 0.001f;
    float sensitivity = 3;
    bool invert = false;
};

struct InputSettings {
    std::vector<AxisBinding> bindings;

    // Every name the player's settings define drops all of ours of that name.
    void overrideWith(const InputSettings& user);
};

// Reads {"axes": [{"name": ..., "type": "keys" | "mouse" | "gamepad", ...}, ...]}. On failure,
// error names the file, the entry and what was expected.
bool parseSettings(std::string_view text, std::string_view fileLabel, InputSettings& out,
                   std::string& error);
bool loadSettingsFile(const std::filesystem::path& file, InputSettings& out, std::string& error);

// The default file must load. The user file is optional; when it exists but is malformed, the
// problem is logged as a warning and the defaults stay.
bool loadSettings(const std::filesystem::path& defaultFile, const std::filesystem::path& userFile,
                  InputSettings& out, std::string& error);

} // namespace vyr
