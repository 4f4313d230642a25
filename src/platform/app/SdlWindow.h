#pragma once
// The game window with its OpenGL 3.3 core context and its event pump: SDL events become input
// events, the close button ends the run, and the backquote key opens the developer console line
// (echoed in the title bar).

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;

namespace vyr {

class Input;
class SdlInputBackend;

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when there is no display to open a window on, or no OpenGL 3.3 context can be made
    // (the caller runs headless instead).
    bool open(const std::string& title, int width, int height, Input& input, std::string& why);
    // Waits for the display's refresh on swap (on by default); false when the driver refuses.
    bool setVsync(bool on);
    // Shows the frame drawn since the last swap.
    void swap();
    // The size of the window's pixels for drawing (larger than width() on high-density screens).
    void drawableSize(int& width, int& height) const;
    // Feeds this frame's events to the input; false once the player closed the window.
    bool pump(const std::function<void(const std::string&)>& consoleLine);
    int width() const;
    int height() const;
    // Seconds on a steady real clock.
    static double now();
    static void sleep(double seconds);

private:
    void showConsole();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Input* input_ = nullptr;
    std::unique_ptr<SdlInputBackend> backend_;
    bool consoleOpen_ = false;
    std::string consoleLine_;
    std::string title_;
};

} // namespace vyr
