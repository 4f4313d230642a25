#pragma once
// The one place game code reads the player's controls from, whatever fed them: SDL events in a
// window, the headless script runner, or a replayed recording. Events queue through push() and
// take effect together at beginFrame(), so every query reads one consistent frame.

#include "platform/engine/math/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSettings.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualInput.h"

#include <array>
#include <bitset>
#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

// A named axis or button resolved once, for code that reads it every frame.
struct AxisId {
    static constexpr std::uint32_t invalidIndex = UINT32_MAX;
    std::uint32_t index = invalidIndex;
    bool valid() const { return index != invalidIndex; }
};

class Input {
public:
    Input();

    // Swapping settings at run time (a remap) keeps every AxisId handed out valid.
    void applySettings(const InputSettings& settings);

    void push(const InputEvent& event);
    // Sees every pushed event, in order, before it is queued: the bug-report recorder.
    void setRecorder(std::function<void(const InputEvent&)> recorder);

    // Applies the queued events in order, then moves the smoothed axes by unscaledDeltaTime.
    // A key pressed and released between two frames is down this frame and up the next.
    void beginFrame(float unscaledDeltaTime);

    bool getKey(Key key) const { return held_[index(key)]; }
    bool getKeyDown(Key key) const { return down_[index(key)]; }
    bool getKeyUp(Key key) const { return up_[index(key)]; }
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return down_.any(); }

    // An unknown name reads 0 / false and is logged once.
    bool hasAxis(std::string_view name) const;
    AxisId axisId(std::string_view name);
    float getAxis(std::string_view name) const;
    float getAxis(AxisId id) const;
    float getAxisRaw(std::string_view name) const;
    float getAxisRaw(AxisId id) const;
    bool getButton(std::string_view name) const;
    bool getButton(AxisId id) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonDown(AxisId id) const;
    bool getButtonUp(std::string_view name) const;
    bool getButtonUp(AxisId id) const;

    Vector2 mousePosition() const { return mousePosition_; }
    // Pointer movement plus locked-cursor motion this frame, in pixels, y up.
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 mouseScrollDelta() const { return {0, scrollDelta_}; }
    bool getMouseButton(int button) const { return getKey(mouseKey(button)); }
    bool getMouseButtonDown(int button) const { return getKeyDown(mouseKey(button)); }
    bool getMouseButtonUp(int button) const { return getKeyUp(mouseKey(button)); }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int i) const;
    std::span<const Touch> touches() const { return touches_; }

    float gamepadAxis(GamepadAxis axis) const;

    Vector2 screenSize() const { return screenSize_; }
    void setScreenSize(int width, int height);

    VirtualInput& virtualInput() { return virtualInput_; }
    const VirtualInput& virtualInput() const { return virtualInput_; }

private:
    struct Binding {
        AxisBinding settings;
        float value = 0; // the keyboard's smoothed value; unused for analog sources
    };
    struct Axis {
        std::vector<Binding> bindings;
        std::optional<float> override;
        float value = 0;
        float raw = 0;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    enum class PendingEnd : unsigned char { None, Ended, Canceled };

    static std::size_t index(Key key) {
        assert(key < Key::Count);
        return static_cast<std::size_t>(key);
    }
    static Key mouseKey(int button);

    void apply(const InputEvent& event);
    void placePointer(Vector2 position);
    void press(Key key);
    void release(Key key);
    void startTouch(int fingerId, Vector2 position);
    void moveTouch(int fingerId, Vector2 position);
    void endTouch(int fingerId, Vector2 position, PendingEnd how);
    int liveTouch(int fingerId) const;
    void setOverride(std::string_view axis, std::optional<float> value);
    void updateAxis(Axis& axis, float dt);
    bool readBinding(Binding& binding, float dt, float& value, float& raw);
    const Axis* known(std::string_view name) const;
    const Axis* known(AxisId id) const;

    std::vector<InputEvent> queue_;
    std::function<void(const InputEvent&)> recorder_;

    std::bitset<keyCount> held_;
    std::bitset<keyCount> down_;
    std::bitset<keyCount> up_;
    std::bitset<keyCount> releaseNextFrame_;

    std::vector<Axis> axes_;
    std::map<std::string, std::uint32_t, std::less<>> axisIds_;

    Vector2 mousePosition_;
    bool pointerPlaced_ = false;
    Vector2 mouseDelta_;
    float scrollDelta_ = 0;
    std::array<float, gamepadAxisCount> gamepad_{};

    // Parallel arrays: touches_ is what game code sees, pendingEnds_ holds ends deferred so a
    // touch that began this frame is still seen as Began.
    std::vector<Touch> touches_;
    std::vector<PendingEnd> pendingEnds_;

    Vector2 screenSize_{1280, 720};
    VirtualInput virtualInput_;
};

} // namespace vyr
