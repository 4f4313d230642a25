/*
 * Each SDL event enters through handleEvent: controller arrivals and removals change the list of
 * open handles, and everything else goes through translate, whose result is pushed to the Input.
 * Small lookup functions map SDL's codes to the game's enums, and the coordinate helpers flip y so
 * that up is positive. Translation keeps state between events, namely the finger slot table and
 * the relative mouse flag, so events must arrive once each and in order. Closing a controller on
 * removal also pushes neutral values for the whole gamepad.
 */
#include "platform/input/SdlInputBackend.h"

#include "platform/engine/Log.h"
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>

namespace vyr {
namespace {

namespace ev = input_event;

// Maps physical key positions, not the characters a keyboard layout prints on them. The range
// branches depend on SDL's scancodes and the Key list running in the same order without gaps:
// SDL_SCANCODE_C is two past A, so it becomes Key::A + 2, which is Key::C. Reordering letters,
// digits or function keys in VYR_INPUT_KEYS would silently remap them here.
Key keyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL places 0 after 9 while the Key list places it before 1, so only 1 to 9 can be shifted as
    // a block; 0 has its own case in the switch. The keypad digits work the same way.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDL_SCANCODE_KP_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_KP_0: return Key::Keypad0;
    case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
    case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_GRAVE: return Key::BackQuote;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    default: return Key::None;
    }
}

// Desktop order: 0 left, 1 right, 2 middle.
int mouseButton(Uint8 sdlButton) {
    // SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them.
    // Extra side buttons give -1, which the caller must drop before building an event.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// On false, out keeps what the caller put there, so the return value must be checked before using
// it.
bool gamepadAxisFromSdl(Uint8 axis, GamepadAxis& out) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
    default: return false;
    }
}

bool gamepadButtonFromSdl(Uint8 button, GamepadButton& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
    default: return false;
    }
}

// SDL's range is -32768..32767 with y down; the game's sticks read -1..1 with y up.
float gamepadValue(GamepadAxis axis, Sint16 value) {
    // Dividing by 32767 makes full positive deflection exactly 1, but -32768 would give about
    // -1.00003, hence the clamp. A stick pushed fully up arrives as -32768, is clamped to -1 and
    // then negated to 1. Triggers are not negated and run from 0 to 1.
    const float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY ? -v : v;
}

// The extra 1 keeps the result a valid pixel row: in a window 720 high, SDL's top row 0 becomes
// 719 and its bottom row 719 becomes 0.
Vector2 windowPoint(Sint32 x, Sint32 y, int windowHeight) {
    return {static_cast<float>(x), static_cast<float>(windowHeight - 1 - y)};
}

} // namespace

SdlInputBackend::SdlInputBackend(Input& input)
    : input_(input) {}

SdlInputBackend::~SdlInputBackend() {
    closeControllers();
}

// Writes out only when it returns true. Despite its name it is not a pure conversion: finger
// events claim and free slots, so translating the same touch event twice can give different
// results.
bool SdlInputBackend::translate(const SDL_Event& event, int windowHeight, InputEvent& out) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The system's auto-repeat sends further key-downs while a key is held; dropping them
        // leaves one KeyDown per physical press.
        if (event.key.repeat)
            return false;
        const Key key = keyFromScancode(event.key.keysym.scancode);
        if (key == Key::None)
            return false;
        out = event.type == SDL_KEYDOWN ? InputEvent(ev::KeyDown{key}) : InputEvent(ev::KeyUp{key});
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also reports every finger as the mouse; the touch itself is what counts, or one tap
        // would press twice.
        const int button = mouseButton(event.button.button);
        if (button < 0 || event.button.which == SDL_TOUCH_MOUSEID)
            return false;
        const Vector2 p = windowPoint(event.button.x, event.button.y, windowHeight);
        out = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent(ev::PointerDown{button, p})
                                                : InputEvent(ev::PointerUp{button, p});
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        // A locked cursor has no meaningful position, so only the movement is sent, with y negated
        // because SDL counts downward as positive. Otherwise the absolute position is sent and the
        // game gets no MouseMotion from this event.
        if (relativeMouse_)
            out = ev::MouseMotion{
                {static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)}};
        else
            out = ev::PointerMove{windowPoint(event.motion.x, event.motion.y, windowHeight)};
        return true;
    case SDL_MOUSEWHEEL: {
        // The precise value keeps the fractions that touchpads and smooth wheels produce.
        float dy = event.wheel.preciseY;
        // With reversed ("natural") scrolling SDL flags the event as flipped and delivers opposite
        // signs; negating restores the usual direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            dy = -dy;
        // A purely horizontal scroll has no vertical part and is not reported.
        if (dy == 0)
            return false;
        out = ev::Scroll{dy};
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a finger landing may claim a slot. If all ten are taken, that finger gets -1, and
        // its later motion and lift are ignored too because its id was never stored.
        const int slot = event.type == SDL_FINGERDOWN ? claimFingerSlot(event.tfinger.fingerId)
                                                      : fingerSlot(event.tfinger.fingerId);
        if (slot < 0)
            return false;
        const Vector2 screen = input_.screenSize();
        // SDL gives finger positions as fractions of the window from the top-left corner. On a
        // 1280 by 720 screen, (0.25, 0.25) becomes (320, 540) from the bottom-left.
        const Vector2 p{event.tfinger.x * screen.x, (1.0f - event.tfinger.y) * screen.y};
        if (event.type == SDL_FINGERDOWN) {
            out = ev::TouchBegin{slot, p};
        } else if (event.type == SDL_FINGERMOTION) {
            out = ev::TouchMove{slot, p};
        } else {
            // The number lives on in the TouchEnd event, so the slot can be freed at once, and the
            // next finger to land may receive the same number.
            fingerUsed_[static_cast<std::size_t>(slot)] = false;
            out = ev::TouchEnd{slot, p};
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        GamepadAxis axis = GamepadAxis::LeftX;
        if (!gamepadAxisFromSdl(event.caxis.axis, axis))
            return false;
        out = ev::GamepadAxisMotion{axis, gamepadValue(axis, event.caxis.value)};
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton button = GamepadButton::A;
        if (!gamepadButtonFromSdl(event.cbutton.button, button))
            return false;
        out = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent(ev::GamepadButtonDown{button})
                                                     : InputEvent(ev::GamepadButtonUp{button});
        return true;
    }
    default: return false;
    }
}

int SdlInputBackend::fingerSlot(std::int64_t fingerId) const {
    for (std::size_t i = 0; i < maxFingers; ++i) {
        // Freed slots keep their old id, so the used flag has to be checked as well or a lifted
        // finger would still match.
        if (fingerUsed_[i] && fingers_[i] == fingerId)
            return static_cast<int>(i);
    }
    return -1;
}

int SdlInputBackend::claimFingerSlot(std::int64_t fingerId) {
    // A finger that is already tracked keeps its slot, so a repeated landing does not take up a
    // second one.
    if (const int slot = fingerSlot(fingerId); slot >= 0)
        return slot;
    // The lowest free slot wins: with fingers in 0, 1 and 2, lifting the one in 1 makes the next
    // finger 1 while the others keep their numbers.
    for (std::size_t i = 0; i < maxFingers; ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SdlInputBackend::openControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        openController(i);
}

void SdlInputBackend::openController(int deviceIndex) {
    // Joysticks without a controller mapping are skipped, since their buttons and axes could not
    // be matched to the game's.
    if (!SDL_IsGameController(deviceIndex))
        return;
    // SDL announces controllers already present at start as added too.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // Device indices shift as devices come and go, so open handles are compared by instance id,
    // which stays with a device while it is connected.
    for (SDL_GameController* c : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id)
            return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    // A controller that fails to open is logged and left out of the list; the others are
    // unaffected.
    if (!controller) {
        log::warn("input: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    log::info("input: game controller connected: {}", SDL_GameControllerName(controller));
    controllers_.push_back(controller);
}

// Takes an instance id, unlike openController. A joystick that was never opened here is not found,
// and nothing is released for it.
void SdlInputBackend::closeController(int instanceId) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId;
    });
    if (it == controllers_.end())
        return;
    // The name is read before closing because the handle is invalid afterwards.
    log::info("input: game controller disconnected: {}", SDL_GameControllerName(*it));
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
    // Gamepad events carry no controller id, so this resets the combined state, including what
    // another connected pad is holding.
    releaseGamepad();
}

void SdlInputBackend::closeControllers() {
    // Sends no releases, unlike closeController, so shutting down through the destructor never
    // touches input_. Clearing the list makes a second call harmless.
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
    controllers_.clear();
}

// A pad unplugged mid-press sends no releases: without this the car would keep accelerating.
void SdlInputBackend::releaseGamepad() {
    // Every axis and button is reset whether or not it was in use, because this class does not
    // record what is pressed. The casts need both enums to count up from 0 without gaps.
    for (std::size_t i = 0; i < gamepadAxisCount; ++i)
        input_.push(ev::GamepadAxisMotion{static_cast<GamepadAxis>(i), 0.0f});
    for (std::size_t i = 0; i < gamepadButtonCount; ++i)
        input_.push(ev::GamepadButtonUp{static_cast<GamepadButton>(i)});
}

void SdlInputBackend::handleEvent(const SDL_Event& event, int windowHeight) {
    switch (event.type) {
    // SDL uses the same field for two things: a device index when a controller is added, an
    // instance id when one is removed.
    case SDL_CONTROLLERDEVICEADDED: openController(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: closeController(event.cdevice.which); return;
    default: break;
    }
    InputEvent translated;
    if (translate(event, windowHeight, translated))
        input_.push(translated);
}

} // namespace vyr
