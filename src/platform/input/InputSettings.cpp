#include "platform/input/InputSettings.h"

#include "platform/engine/FieldCodec.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace vyr {
namespace {

using nlohmann::json;

// The fields each type accepts, used by checkFields(). A field that a read method starts to use
// must be listed here too, or entries holding it are refused before that method runs.
constexpr std::array<std::string_view, 4> commonFields = {"name", "type", "sensitivity", "invert"};
constexpr std::array<std::string_view, 7> keysFields = {
    "positive", "negative", "altPositive", "altNegative", "gravity", "dead", "snap"};
constexpr std::array<std::string_view, 1> mouseFields = {"axis"};
constexpr std::array<std::string_view, 3> gamepadFields = {"axis", "dead", "threshold"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& fields, std::string_view field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Reads one entry of the "axes" array; every message starts with the file and the entry.
class EntryReader {
public:
    // The file label, the entry and the error string are not copied and must outlive the reader.
    // One reader serves one entry, because the name it stores goes into later messages.
    EntryReader(std::string_view file, std::size_t index, const json& entry, std::string& error)
        : file_(file)
        , index_(index)
        , entry_(entry)
        , error_(error) {}

    bool read(AxisBinding& out) {
        if (!entry_.is_object())
            return fail("expected an object with \"name\" and \"type\"");
        // The order matters: readName() comes first so that later errors can quote the name, and
        // checkFields() needs the type that readType() found. On failure out may be partly filled,
        // and parseSettings() then drops it.
        if (!readName(out.name) || !readType(out.source) || !checkFields(out.source))
            return false;
        switch (out.source) {
        case AxisSource::Keys: return readKeys(out);
        case AxisSource::Mouse: return readMouse(out);
        case AxisSource::Gamepad: return readGamepad(out);
        }
        return false;
    }

private:
    // Builds, for example: input.json: axes[2] ("Jump"): "dead": expected a number from 0 to 1.
    // The index counts from 0, and the name is left out until readName() has succeeded.
    bool fail(std::string_view what) {
        error_ = fmt::format("{}: axes[{}]", file_, index_);
        if (!name_.empty())
            error_ += fmt::format(" (\"{}\")", name_);
        error_ += fmt::format(": {}", what);
        return false;
    }

    bool readName(std::string& out) {
        auto it = entry_.find("name");
        if (it == entry_.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return fail("\"name\": expected a non-empty string");
        name_ = it->get<std::string>();
        out = name_;
        return true;
    }

    bool readType(AxisSource& out) {
        auto it = entry_.find("type");
        const std::string_view type = it != entry_.end() && it->is_string()
                                          ? std::string_view(it->get_ref<const std::string&>())
                                          : std::string_view();
        if (type == "keys")
            out = AxisSource::Keys;
        else if (type == "mouse")
            out = AxisSource::Mouse;
        else if (type == "gamepad")
            out = AxisSource::Gamepad;
        else
            return fail("\"type\": expected \"keys\", \"mouse\" or \"gamepad\"");
        return true;
    }

    // A misspelt field would otherwise be dropped silently and the player would never know why
    // a remap did nothing.
    bool checkFields(AxisSource source) {
        // Runs over the fields present, not the ones wanted: "gravity" in a mouse entry is refused
        // although a keys entry may have it. Missing fields are left to the read methods.
        for (auto& [field, value] : entry_.items()) {
            (void)value;
            bool known = contains(commonFields, field);
            switch (source) {
            case AxisSource::Keys: known = known || contains(keysFields, field); break;
            case AxisSource::Mouse: known = known || contains(mouseFields, field); break;
            case AxisSource::Gamepad: known = known || contains(gamepadFields, field); break;
            }
            if (!known)
                return fail(fmt::format("unknown field \"{}\" for a {} entry", field,
                                        entry_.at("type").get<std::string>()));
        }
        return true;
    }

    bool readKey(std::string_view field, bool required, Key& out) {
        auto it = entry_.find(field);
        if (it == entry_.end()) {
            if (required)
                return fail(fmt::format("\"{}\": expected a key name", field));
            return true;
        }
        if (!it->is_string())
            return fail(fmt::format("\"{}\": expected a key name string", field));
        const std::string& name = it->get_ref<const std::string&>();
        if (!keyFromName(name, out))
            return fail(fmt::format("\"{}\": unknown key name \"{}\" (expected a name such as "
                                    "\"A\", \"Alpha1\", \"Space\", \"LeftArrow\" or \"GamepadA\")",
                                    field, name));
        return true;
    }

    bool readNumber(std::string_view field, float min, float max, float& out) {
        auto it = entry_.find(field);
        if (it == entry_.end())
            return true;
        // Both bounds are included. The value is compared as a double against a float bound: 0.99f
        // is slightly above 0.99, so a gamepad "dead" of 0.99 in the file passes.
        if (!it->is_number() || it->get<double>() < min || it->get<double>() > max)
            return fail(fmt::format("\"{}\": expected a number from {} to {}", field, min, max));
        out = it->get<float>();
        return true;
    }

    bool readNonNegative(std::string_view field, float& out) {
        auto it = entry_.find(field);
        if (it == entry_.end())
            return true;
        if (!json_io::isFloat(*it) || it->get<double>() < 0)
            return fail(fmt::format("\"{}\": expected a number of 0 or more", field));
        out = it->get<float>();
        return true;
    }

    bool readBool(std::string_view field, bool& out) {
        auto it = entry_.find(field);
        if (it == entry_.end())
            return true;
        if (!it->is_boolean())
            return fail(fmt::format("\"{}\": expected true or false", field));
        out = it->get<bool>();
        return true;
    }

    bool readCommon(AxisBinding& out) {
        return readNonNegative("sensitivity", out.sensitivity) && readBool("invert", out.invert);
    }

    // Only "positive" is required. The && chain stops at the first failed check, so its message is
    // not overwritten by a later one. Fields left out of the file keep the defaults of
    // AxisBinding, whereas mouse and gamepad entries set their own sensitivity and dead.
    bool readKeys(AxisBinding& out) {
        return readKey("positive", true, out.positive) &&
               readKey("negative", false, out.negative) &&
               readKey("altPositive", false, out.altPositive) &&
               readKey("altNegative", false, out.altNegative) &&
               readNonNegative("gravity", out.gravity) && readNumber("dead", 0, 1, out.dead) &&
               readBool("snap", out.snap) && readCommon(out);
    }

    bool readMouse(AxisBinding& out) {
        // Set before readCommon() so that a "sensitivity" in the file replaces this 1 and an
        // absent one keeps it. "dead" is not a mouse field, so its 0 stays.
        out.sensitivity = 1;
        out.dead = 0;
        auto it = entry_.find("axis");
        const std::string_view axis = it != entry_.end() && it->is_string()
                                          ? std::string_view(it->get_ref<const std::string&>())
                                          : std::string_view();
        if (axis == "X")
            out.mouseAxis = MouseAxis::X;
        else if (axis == "Y")
            out.mouseAxis = MouseAxis::Y;
        else if (axis == "Wheel")
            out.mouseAxis = MouseAxis::Wheel;
        else
            return fail("\"axis\": expected \"X\", \"Y\" or \"Wheel\"");
        return readCommon(out);
    }

    bool readGamepad(AxisBinding& out) {
        out.sensitivity = 1;
        out.dead = 0.19f;
        auto it = entry_.find("axis");
        if (it == entry_.end() || !it->is_string() ||
            !gamepadAxisFromName(it->get_ref<const std::string&>(), out.gamepadAxis))
            return fail("\"axis\": expected \"LeftX\", \"LeftY\", \"RightX\", \"RightY\", "
                        "\"LeftTrigger\" or \"RightTrigger\"");
        if (!readNumber("dead", 0, 0.99f, out.dead) || !readCommon(out))
            return false;
        if (entry_.contains("threshold")) {
            float threshold = 0;
            if (!readNumber("threshold", 0, 1, threshold))
                return false;
            out.threshold = threshold;
        }
        return true;
    }

    std::string_view file_;
    std::size_t index_;
    const json& entry_;
    std::string& error_;
    std::string name_;
};

} // namespace

// Replaces by name, not entry by entry. If the defaults bind "Horizontal" to keys and to a stick,
// and the player's list has one keys entry for it, both defaults go and only that entry remains.
// Names the player's list lacks are untouched.
void InputSettings::overrideWith(const InputSettings& user) {
    // The views point into the user's bindings, which the erase below does not touch; collected
    // from this object's own list, they could be left dangling.
    std::set<std::string_view> replaced;
    for (const AxisBinding& binding : user.bindings)
        replaced.insert(binding.name);
    std::erase_if(bindings,
                  [&](const AxisBinding& binding) { return replaced.contains(binding.name); });
    bindings.insert(bindings.end(), user.bindings.begin(), user.bindings.end());
}

namespace {

bool readSettings(const json& doc, std::string_view fileLabel, InputSettings& out,
                  std::string& error) {
    auto axes = doc.is_object() ? doc.find("axes") : doc.end();
    if (!doc.is_object() || axes == doc.end() || !axes->is_array()) {
        error = fmt::format("{}: expected an object with an \"axes\" array", fileLabel);
        return false;
    }
    InputSettings parsed;
    parsed.bindings.reserve(axes->size());
    for (std::size_t i = 0; i < axes->size(); ++i) {
        AxisBinding binding;
        if (!EntryReader(fileLabel, i, (*axes)[i], error).read(binding))
            return false;
        parsed.bindings.push_back(std::move(binding));
    }
    out = std::move(parsed);
    return true;
}

} // namespace

bool parseSettings(std::string_view text, std::string_view fileLabel, InputSettings& out,
                   std::string& error) {
    const std::string label(fileLabel);
    json doc;
    if (!parseJsonText(text, label, doc, error))
        return false;
    return readJsonValues(label, error, [&] { return readSettings(doc, fileLabel, out, error); });
}

bool loadSettingsFile(const std::filesystem::path& file, InputSettings& out, std::string& error) {
    std::string text;
    return readTextFile(file.string(), text, error) &&
           parseSettings(text, file.string(), out, error);
}

bool loadSettings(const std::filesystem::path& defaultFile, const std::filesystem::path& userFile,
                  InputSettings& out, std::string& error) {
    InputSettings settings;
    if (!loadSettingsFile(defaultFile, settings, error))
        return false;
    std::error_code ec;
    // The error_code form of exists() reports failure as false instead of throwing, so a path that
    // cannot be checked counts as no player file.
    if (!userFile.empty() && std::filesystem::exists(userFile, ec)) {
        InputSettings user;
        // A separate string, because this failure is logged and not returned: loadSettings() still
        // succeeds with the defaults, and error stays free of a message that does not apply.
        std::string userError;
        if (loadSettingsFile(userFile, user, userError))
            settings.overrideWith(user);
        else
            log::warn("input settings: ignoring the player's file, the defaults stay: {}",
                      userError);
    }
    out = std::move(settings);
    return true;
}

} // namespace vyr
