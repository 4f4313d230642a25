#pragma once
// Every key the game names, with the names that input settings, scripts and recordings use.
// Mouse buttons and gamepad buttons are keys too, so one held/edge table covers all of them.

#include <cstddef>
#include <string_view>

namespace vyr {

// One list drives both the enum and the name table so the two cannot drift apart.
// clang-format off
#define VYR_INPUT_KEYS(KEY)                                                                        \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)     \
    KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)     \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6)            \
    KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)                                                            \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6)     \
    KEY(Keypad7) KEY(Keypad8) KEY(Keypad9) KEY(KeypadPlus) KEY(KeypadMinus) KEY(KeypadEnter)       \
    KEY(KeypadMultiply) KEY(KeypadDivide) KEY(KeypadPeriod)                                        \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt)   \
    KEY(Tab) KEY(Space) KEY(Return) KEY(Escape) KEY(Backspace) KEY(Delete) KEY(Insert) KEY(Home)   \
    KEY(End) KEY(PageUp) KEY(PageDown) KEY(BackQuote)                                              \
    KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow)                                     \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11)      \
    KEY(F12)                                                                                       \
    KEY(Comma) KEY(Period) KEY(Slash) KEY(Minus) KEY(Equals)                                       \
    KEY(Mouse0) KEY(Mouse1) KEY(Mouse2)                                                            \
    KEY(GamepadA) KEY(GamepadB) KEY(GamepadX) KEY(GamepadY) KEY(GamepadBack) KEY(GamepadStart)     \
    KEY(GamepadLeftShoulder) KEY(GamepadRightShoulder) KEY(GamepadLeftStick)                       \
    KEY(GamepadRightStick) KEY(GamepadDpadUp) KEY(GamepadDpadDown) KEY(GamepadDpadLeft)            \
    KEY(GamepadDpadRight)
// clang-format on

#define VYR_INPUT_KEY_ENUM(name) name,
// None marks an unbound slot in a settings entry; it is never pressed and has no parsable name.
enum class Key : unsigned char { None, VYR_INPUT_KEYS(VYR_INPUT_KEY_ENUM) Count };
#undef VYR_INPUT_KEY_ENUM

inline constexpr std::size_t keyCount = static_cast<std::size_t>(Key::Count);

std::string_view keyName(Key key);
// False for "None" and any name not in the list above; names are case-sensitive.
bool keyFromName(std::string_view name, Key& out);

inline Key mouseButtonKey(int button) {
    return static_cast<Key>(static_cast<int>(Key::Mouse0) + button);
}

} // namespace vyr
