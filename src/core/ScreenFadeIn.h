#pragma once
// A screen fader that the game manager starts when the player is arrested: the screen fades in
// over the arrest before the failure screen opens. The arrest fader implements it; the manager
// calls the first component implementing it on its `fadeKesh` object.

namespace vyr {

class ScreenFadeIn {
public:
    virtual ~ScreenFadeIn() = default;

    virtual void fadeIn() = 0;
};

} // namespace vyr
