#pragma once
// The game window and its event pump: SDL events become input events, the close button ends
// the run, and the backquote key opens the developer console line (echoed in the title bar
// until drawing exists).

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace vyr {

class Input;
class SdlInputBackend;

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when there is no display to open a window on (the caller runs headless instead).
    bool open(const std::string& title, int width, int height, Input& input, std::string& why);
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
    Input* input_ = nullptr;
    std::unique_ptr<SdlInputBackend> backend_;
    bool consoleOpen_ = false;
    std::string consoleLine_;
    std::string title_;
};

} // namespace vyr
