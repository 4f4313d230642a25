#include "platform/input/InputScript.h"

#include "platform/input/Overloaded.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace vyr {
namespace {

using nlohmann::json;
namespace ev = input_event;

// A name added here also needs a branch in readStep(), whose last lines take whatever is left over
// as a gamepad button. The order decides which of two clashing commands an error names first.
constexpr std::array<std::string_view, 16> stepKinds = {
    "keyDown",        "keyUp",     "axis",        "axisClear",   "pointerDown",
    "pointerMove",    "pointerUp", "mouseMove",   "scroll",      "touchBegin",
    "touchMove",      "touchEnd",  "touchCancel", "gamepadAxis", "gamepadButtonDown",
    "gamepadButtonUp"};

// Positions and pointer moves are pixels; no screen is this wide, so a larger number is a
// mistake (or a non-finite value), not a place.
constexpr double maxPixels = 16384;
// A scroll step is a few notches.
constexpr double maxScroll = 1000;

json point(Vector2 p) {
    return json::array({p.x, p.y});
}

// Reads the fields of one step; the first problem found becomes the error.
class StepReader {
public:
    // Keeps references to the step and the error string, so both must outlive the reader. The kind
    // has to be a field of the step already, because main() looks it up with at(), which throws
    // when it is absent.
    StepReader(std::string_view kind, const json& step, std::string& error)
        : kind_(kind)
        , step_(step)
        , error_(error) {}

    // Returning false lets a check report and leave in one statement. The kind leads the text, as
    // in "scroll: expected a number".
    bool fail(std::string_view what) {
        error_ = fmt::format("{}: {}", kind_, what);
        return false;
    }

    const json& main() const { return step_.at(kind_); }

    bool key(Key& out) {
        const json& v = main();
        if (!v.is_string())
            return fail("expected a key name string");
        if (!keyFromName(v.get_ref<const std::string&>(), out))
            return fail(fmt::format("unknown key name \"{}\"", v.get_ref<const std::string&>()));
        return true;
    }

    bool axisName(std::string& out) {
        const json& v = main();
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            return fail("expected an axis name string");
        out = v.get<std::string>();
        return true;
    }

    bool position(Vector2& out) {
        const json& v = main();
        const char* expected =
            kind_ == "mouseMove" ? "expected [dx, dy] numbers" : "expected [x, y] numbers";
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return fail(expected);
        if (!within(v[0], maxPixels) || !within(v[1], maxPixels))
            return fail(
                fmt::format("{} of at most {} pixels, got {}", expected, maxPixels, v.dump()));
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }

    // A number from -most to most in field (the step's main value when field is null).
    bool number(const char* field, double most, float& out) {
        const json* v = &main();
        if (field) {
            auto it = step_.find(field);
            v = it == step_.end() ? nullptr : &*it;
        }
        const std::string where = field ? fmt::format(" in \"{}\"", field) : std::string();
        if (!v || !v->is_number())
            return fail(fmt::format("expected a number{}", where));
        if (!within(*v, most))
            return fail(fmt::format("expected a number from {} to {}{}, got {}", -most, most, where,
                                    v->dump()));
        out = v->get<float>();
        return true;
    }

    // An absent field is fine and leaves out at the value the caller gave it, so {"touchBegin":
    // [10, 20]} means finger 0. A number written as 1.0 is refused even though its value is whole.
    bool integer(const char* field, int low, int high, int& out) {
        auto it = step_.find(field);
        if (it == step_.end())
            return true;
        // Compared as long long before narrowing to int: 4294967297 is refused here, where a
        // 32-bit int could have turned it into 1.
        if (!it->is_number_integer() || it->get<long long>() < low || it->get<long long>() > high)
            return fail(
                fmt::format("expected \"{}\" to be an integer from {} to {}", field, low, high));
        out = it->get<int>();
        return true;
    }

    bool gamepadButton(GamepadButton& out) {
        const json& v = main();
        if (!v.is_string() || !gamepadButtonFromName(v.get_ref<const std::string&>(), out))
            return fail("expected a gamepad button name: A, B, X, Y, Back, Start, LeftShoulder, "
                        "RightShoulder, LeftStick, RightStick, DpadUp, DpadDown, DpadLeft or "
                        "DpadRight");
        return true;
    }

    bool gamepadAxis(ev::GamepadAxisMotion& out) {
        const json& v = main();
        if (!v.is_string() || !gamepadAxisFromName(v.get_ref<const std::string&>(), out.axis))
            return fail("expected a gamepad axis name: LeftX, LeftY, RightX, RightY, LeftTrigger "
                        "or RightTrigger");
        if (!number("value", std::numeric_limits<float>::max(), out.value))
            return false;
        const float low = isTrigger(out.axis) ? 0.0f : -1.0f;
        if (out.value < low || out.value > 1)
            return fail(fmt::format("expected \"value\" from {} to 1 for {}", low,
                                    gamepadAxisName(out.axis)));
        return true;
    }

private:
    // Finite (a number JSON reads as infinity is none) and no farther from 0 than most.
    static bool within(const json& v, double most) {
        const double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) <= most;
    }

    std::string_view kind_;
    const json& step_;
    std::string& error_;
};

// Fingers are small slot numbers; the upper bound only rejects obvious garbage.
constexpr int maxFingerId = 1000;

// Serves the four touch events, which share the field names position and fingerId. The event is
// built locally and assigned at the end, so a failed check leaves out as it was.
template <class T>
bool readTouch(StepReader& r, InputEvent& out) {
    T e;
    if (!r.position(e.position) || !r.integer("id", 0, maxFingerId, e.fingerId))
        return false;
    out = e;
    return true;
}

template <class T>
bool readPointer(StepReader& r, InputEvent& out) {
    T e;
    if (!r.position(e.position) || !r.integer("button", 0, 2, e.button))
        return false;
    out = e;
    return true;
}

bool readStep(std::string_view kind, StepReader& r, InputEvent& out) {
    if (kind == "keyDown" || kind == "keyUp") {
        Key key = Key::None;
        if (!r.key(key))
            return false;
        out = kind == "keyDown" ? InputEvent(ev::KeyDown{key}) : InputEvent(ev::KeyUp{key});
        return true;
    }
    if (kind == "axis") {
        ev::AxisOverride e;
        // A named axis reads from -1 to 1, as a stick or a key pair does.
        if (!r.axisName(e.axis) || !r.number("value", 1, e.value))
            return false;
        out = std::move(e);
        return true;
    }
    if (kind == "axisClear") {
        ev::AxisClear e;
        if (!r.axisName(e.axis))
            return false;
        out = std::move(e);
        return true;
    }
    if (kind == "pointerDown")
        return readPointer<ev::PointerDown>(r, out);
    if (kind == "pointerUp")
        return readPointer<ev::PointerUp>(r, out);
    if (kind == "pointerMove" || kind == "mouseMove") {
        Vector2 p;
        if (!r.position(p))
            return false;
        out =
            kind == "pointerMove" ? InputEvent(ev::PointerMove{p}) : InputEvent(ev::MouseMotion{p});
        return true;
    }
    if (kind == "scroll") {
        float delta = 0;
        if (!r.number(nullptr, maxScroll, delta))
            return false;
        out = ev::Scroll{delta};
        return true;
    }
    if (kind == "touchBegin")
        return readTouch<ev::TouchBegin>(r, out);
    if (kind == "touchMove")
        return readTouch<ev::TouchMove>(r, out);
    if (kind == "touchEnd")
        return readTouch<ev::TouchEnd>(r, out);
    if (kind == "touchCancel")
        return readTouch<ev::TouchCancel>(r, out);
    if (kind == "gamepadAxis") {
        ev::GamepadAxisMotion e;
        if (!r.gamepadAxis(e))
            return false;
        out = e;
        return true;
    }
    GamepadButton button = GamepadButton::A;
    if (!r.gamepadButton(button))
        return false;
    out = kind == "gamepadButtonDown" ? InputEvent(ev::GamepadButtonDown{button})
                                      : InputEvent(ev::GamepadButtonUp{button});
    return true;
}

} // namespace

// On failure out keeps its old value. On success error is not cleared, so callers must go by the
// result, not the string.
bool inputEventFromJson(const json& step, InputEvent& out, std::string& error) {
    if (!step.is_object()) {
        error = "expected a step object such as {\"keyDown\": \"W\"}";
        return false;
    }
    std::string_view kind;
    // Returns false only for a second command in the same step: {"keyDown": "W", "keyUp": "W"}
    // stops at keyUp with both names in the error. Fields such as "id" or "value" are not
    // candidates and pass unnoticed.
    auto consider = [&](std::string_view candidate) {
        if (!step.contains(candidate))
            return true;
        if (!kind.empty()) {
            error = fmt::format("a step has one command, found both \"{}\" and \"{}\"", kind,
                                candidate);
            return false;
        }
        kind = candidate;
        return true;
    };
    for (std::string_view candidate : stepKinds) {
        if (!consider(candidate))
            return false;
    }
    if (kind.empty()) {
        error = fmt::format("unknown step {}: expected one of", step.dump());
        for (std::string_view candidate : stepKinds)
            error += fmt::format(" {}", candidate);
        return false;
    }
    StepReader reader(kind, step, error);
    return readStep(kind, reader, out);
}

// There is no catch-all lambda, so an event type added to the variant stops the build here until
// it gets its own step. Each lambda returns json because std::visit needs one common result type.
// Floats are stored as doubles, which narrow back to the same float on reading.
json inputEventToJson(const InputEvent& event) {
    return std::visit(
        input_detail::Overloaded{
            [](const ev::KeyDown& e) {
                return json{{"keyDown", keyName(e.key)}};
            },
            [](const ev::KeyUp& e) {
                return json{{"keyUp", keyName(e.key)}};
            },
            [](const ev::AxisOverride& e) {
                return json{{"axis", e.axis}, {"value", e.value}};
            },
            [](const ev::AxisClear& e) {
                return json{{"axisClear", e.axis}};
            },
            [](const ev::PointerDown& e) {
                return json{{"pointerDown", point(e.position)}, {"button", e.button}};
            },
            [](const ev::PointerMove& e) {
                return json{{"pointerMove", point(e.position)}};
            },
            [](const ev::PointerUp& e) {
                return json{{"pointerUp", point(e.position)}, {"button", e.button}};
            },
            [](const ev::MouseMotion& e) {
                return json{{"mouseMove", point(e.delta)}};
            },
            [](const ev::Scroll& e) {
                return json{{"scroll", e.delta}};
            },
            [](const ev::TouchBegin& e) {
                return json{{"touchBegin", point(e.position)}, {"id", e.fingerId}};
            },
            [](const ev::TouchMove& e) {
                return json{{"touchMove", point(e.position)}, {"id", e.fingerId}};
            },
            [](const ev::TouchEnd& e) {
                return json{{"touchEnd", point(e.position)}, {"id", e.fingerId}};
            },
            [](const ev::TouchCancel& e) {
                return json{{"touchCancel", point(e.position)}, {"id", e.fingerId}};
            },
            [](const ev::GamepadAxisMotion& e) {
                return json{{"gamepadAxis", gamepadAxisName(e.axis)}, {"value", e.value}};
            },
            [](const ev::GamepadButtonDown& e) {
                return json{{"gamepadButtonDown", gamepadButtonName(e.button)}};
            },
            [](const ev::GamepadButtonUp& e) {
                return json{{"gamepadButtonUp", gamepadButtonName(e.button)}};
            },
        },
        event);
}

} // namespace vyr
