#pragma once
// The size of the screen in pixels: the window's drawable size (updated when it is resized), or
// 1280 × 720 in a headless run unless set, so cameras and the GUI work the same in both.

namespace vyr {

class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
};

} // namespace vyr
