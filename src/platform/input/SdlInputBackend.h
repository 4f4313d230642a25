#pragma once
// Turns SDL's events into the game's input events in window mode: keyboard, mouse, fingers and
// game controllers through SDL's controller mapping. SDL stays behind this class; the rest of
// the game only sees InputEvent.

#include "platform/input/InputEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace vyr {

class Input;

class SdlInputBackend {
public:
    // Finger positions scale by input's screen size, which the app keeps current.
    explicit SdlInputBackend(Input& input);
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // False for events that carry no input (window events, key repeats, unmapped keys).
    // windowHeight flips mouse y so positions start at the bottom-left.
    bool translate(const SDL_Event& event, int windowHeight, InputEvent& out);

    // Opens every connected joystick SDL knows a controller mapping for.
    void openControllers();
    void closeControllers();
    std::size_t controllerCount() const { return controllers_.size(); }

    // The app's one call per SDL event: controllers coming and going are handled here, anything
    // that translates is pushed to the input.
    void handleEvent(const SDL_Event& event, int windowHeight);

    // With the cursor locked (SDL relative mouse mode), mouse motion reports deltas only.
    void setRelativeMouse(bool relative) { relativeMouse_ = relative; }

private:
    static constexpr std::size_t maxFingers = 10;

    // SDL finger ids are arbitrary 64-bit values; the game sees small slot numbers instead.
    int fingerSlot(std::int64_t fingerId) const;
    int claimFingerSlot(std::int64_t fingerId);

    void openController(int deviceIndex);
    void closeController(int instanceId);
    void releaseGamepad();

    Input& input_;
    bool relativeMouse_ = false;
    std::vector<_SDL_GameController*> controllers_;
    std::array<std::int64_t, maxFingers> fingers_{};
    std::array<bool, maxFingers> fingerUsed_{};
};

} // namespace vyr
