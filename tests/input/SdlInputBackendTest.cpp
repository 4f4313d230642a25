/*
 * Feeds hand-built SDL events to the backend and checks the engine events that come out. Most
 * tests call translate, whose result says whether the event yields anything; the last goes through
 * handleEvent and reads the key back from Input. The backend keeps state between calls, such as
 * the relative mouse mode and the finger ids in use, so the order of calls within a test matters.
 * GoogleTest builds a new fixture for each test, so none of it carries over.
 */
#include "platform/input/SdlInputBackend.h"

#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace vyr {
namespace {

namespace ev = input_event;

// Mouse rows are flipped against this height: row 0 becomes 719 and row 719 becomes 0.
constexpr int windowHeight = 720;

SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event axisEvent(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputBackendTest : public ::testing::Test {
protected:
    InputEvent translate(const SDL_Event& e) {
        InputEvent out;
        // ASSERT_TRUE can't be used in a function that returns a value, so a refused event fails
        // here and the default InputEvent goes back. Callers unpack it with std::get, which throws
        // if the event is of another kind.
        EXPECT_TRUE(backend.translate(e, windowHeight, out));
        return out;
    }
    bool translates(const SDL_Event& e) {
        InputEvent out;
        return backend.translate(e, windowHeight, out);
    }

    // Must stay above backend, which is constructed from it: members are initialised in
    // declaration order.
    Input input;
    SdlInputBackend backend{input};
};

TEST_F(SdlInputBackendTest, KeysTranslateByScancodeAndRepeatsAreDropped) {
    EXPECT_EQ(std::get<ev::KeyDown>(translate(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W))).key, Key::W);
    EXPECT_EQ(std::get<ev::KeyUp>(translate(keyEvent(SDL_KEYUP, SDL_SCANCODE_GRAVE))).key,
              Key::BackQuote);
    EXPECT_EQ(std::get<ev::KeyDown>(translate(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_0))).key,
              Key::Alpha0);
    EXPECT_EQ(std::get<ev::KeyDown>(translate(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_9))).key,
              Key::Keypad9);
    EXPECT_EQ(std::get<ev::KeyDown>(translate(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12))).key,
              Key::F12);
    // SDL sets repeat on the key-downs it sends while a key is held; passing them on would look
    // like new presses.
    EXPECT_FALSE(translates(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1)));
    EXPECT_FALSE(translates(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK)));
}

TEST_F(SdlInputBackendTest, MousePositionsFlipToABottomLeftOrigin) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3; the engine event carries 1.
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 100;
    down.button.y = 0;
    const auto pointer = std::get<ev::PointerDown>(translate(down));
    EXPECT_EQ(pointer.button, 1);
    EXPECT_EQ(pointer.position, (Vector2{100, 719}));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 719;
    motion.motion.xrel = 3;
    motion.motion.yrel = 4;
    EXPECT_EQ(std::get<ev::PointerMove>(translate(motion)).position, (Vector2{5, 0}));

    // The same motion event now yields its relative part instead of a position, with y negated
    // because SDL's y grows downwards.
    backend.setRelativeMouse(true);
    EXPECT_EQ(std::get<ev::MouseMotion>(translate(motion)).delta, (Vector2{3, -4}))
        << "moving the mouse toward the player looks down";
}

TEST_F(SdlInputBackendTest, TheMouseCopiesOfFingersAreDropped) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // SDL marks the mouse events it makes up from touches with this id. Letting them through would
    // report one finger as both a touch and a mouse.
    down.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translates(down));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translates(motion));
}

TEST_F(SdlInputBackendTest, TheWheelScrollsAwayFromThePlayerAsPositive) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // With a flipped wheel SDL reports the opposite sign, so 1.5 has to come out as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(std::get<ev::Scroll>(translate(wheel)).delta, -1.5f);
}

TEST_F(SdlInputBackendTest, ControllerAxesScaleToUnitRangeWithUpPositive) {
    EXPECT_EQ(
        std::get<ev::GamepadAxisMotion>(translate(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767)))
            .value,
        1.0f);
    // SDL's stick y is negative when pushed up, so the sign is turned. Dividing 32768 by 32767
    // would give slightly more than 1, so the exact comparison also checks that the value stays in
    // range.
    const auto up =
        std::get<ev::GamepadAxisMotion>(translate(axisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768)));
    EXPECT_EQ(up.axis, GamepadAxis::LeftY);
    EXPECT_EQ(up.value, 1.0f);
    // 16384 / 32767 is just over a half, hence the tolerance.
    const auto trigger = std::get<ev::GamepadAxisMotion>(
        translate(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384)));
    EXPECT_EQ(trigger.axis, GamepadAxis::RightTrigger);
    EXPECT_NEAR(trigger.value, 0.5f, 1e-3f);

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    EXPECT_EQ(std::get<ev::GamepadButtonDown>(translate(button)).button,
              GamepadButton::LeftShoulder);
    button.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
    EXPECT_FALSE(translates(button)) << "the system button is not the game's";
}

TEST_F(SdlInputBackendTest, FingersGetSmallIdsAndScreenPixels) {
    // Touches scale by the size held in Input, not by the windowHeight passed to translate: x is
    // 0.25 * 1000 = 250, and y 0, the top edge, becomes 500.
    input.setScreenSize(1000, 500);
    const auto first =
        std::get<ev::TouchBegin>(translate(fingerEvent(SDL_FINGERDOWN, 7001, 0.25f, 0)));
    EXPECT_EQ(first.fingerId, 0);
    EXPECT_EQ(first.position, (Vector2{250, 500}));
    const auto second =
        std::get<ev::TouchBegin>(translate(fingerEvent(SDL_FINGERDOWN, 42, 0.5f, 0.5f)));
    EXPECT_EQ(second.fingerId, 1);

    EXPECT_EQ(
        std::get<ev::TouchMove>(translate(fingerEvent(SDL_FINGERMOTION, 7001, 0, 1))).fingerId, 0);
    EXPECT_EQ(std::get<ev::TouchEnd>(translate(fingerEvent(SDL_FINGERUP, 7001, 0, 1))).fingerId, 0);
    EXPECT_FALSE(translates(fingerEvent(SDL_FINGERMOTION, 7001, 0, 1))) << "that finger is up";
    // Finger 42 is still down and holds id 1, so the new finger takes 0, which 7001 gave up.
    EXPECT_EQ(std::get<ev::TouchBegin>(translate(fingerEvent(SDL_FINGERDOWN, 99, 0, 0))).fingerId,
              0)
        << "a freed id is reused";
}

TEST_F(SdlInputBackendTest, HandledEventsReachTheInput) {
    backend.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), windowHeight);
    // A window event handled after the key press must not disturb it.
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    backend.handleEvent(window, windowHeight);
    input.beginFrame(0.02f);
    EXPECT_TRUE(input.getKeyDown(Key::Space));
}

} // namespace
} // namespace vyr
