#pragma once
// Named virtual axes and buttons that the on-screen joysticks and buttons write and game code
// reads alongside the real controls. Button presses and releases are seen as edges for exactly
// the frame after they happen, whatever order the UI and the game update in.

#include <map>
#include <string>
#include <string_view>

namespace vyr {

class VirtualInput {
public:
    // Registering a name that exists logs an error once and keeps the existing control.
    bool registerAxis(std::string_view name);
    void unregisterAxis(std::string_view name);
    bool axisExists(std::string_view name) const;
    void setAxis(std::string_view name, float value);
    void setAxisPositive(std::string_view name) { setAxis(name, 1); }
    void setAxisNegative(std::string_view name) { setAxis(name, -1); }
    void setAxisZero(std::string_view name) { setAxis(name, 0); }
    float getAxis(std::string_view name) const; // 0 for a name nobody registered

    bool registerButton(std::string_view name);
    void unregisterButton(std::string_view name);
    bool buttonExists(std::string_view name) const;
    void setButtonDown(std::string_view name);
    void setButtonUp(std::string_view name);
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    // Input::beginFrame calls this: the presses and releases since the last call become this
    // frame's edges.
    void advanceFrame();

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        bool downPending = false;
        bool upPending = false;
    };

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, Button, std::less<>> buttons_;
};

} // namespace vyr
