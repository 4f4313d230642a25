/*
 * Holds one screen size for the whole process and keeps both sides at least 1, so 0 × 0 becomes 1
 * × 1.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace vyr {

namespace {

int screenWidth = 1280; // pixels
int screenHeight = 720; // pixels

} // namespace

int Screen::width() {
    return screenWidth;
}

int Screen::height() {
    return screenHeight;
}

void Screen::setSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

} // namespace vyr
