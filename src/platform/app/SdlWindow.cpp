/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into game input or
 * console text. A successful open must come before the drawing, size and pump calls, since they
 * use the window, input and backend it sets up. Each pump drains the queue, and an event goes to
 * the first taker: quit, resize, console toggle, the open console line, then the input backend.
 * The input object is only borrowed and must outlive the window's use of it.
 */
#include "platform/app/SdlWindow.h"

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace vyr {

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    // Teardown runs against the order of open. Left to the member destructors, the backend would
    // go only after SDL_Quit, with SDL already shut down beneath it.
    backend_.reset();
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlWindow::open(const std::string& title, int width, int height, Input& input,
                     std::string& why) {
    // With no display named anywhere there is nothing to open; probing the video drivers anyway
    // only fills the terminal with their complaints.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        why = "no display";
        return false;
    }
    // From here on a failed open leaves SDL initialised; the destructor's SDL_Quit ends it.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        why = std::string("no video: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL falls back to drivers that draw nowhere: that is not a window.
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        why = "no display";
        return false;
    }
    title_ = title;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        why = std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        // Cleared so the destructor doesn't destroy the window a second time.
        window_ = nullptr;
        return false;
    }
    setVsync(true);
    input_ = &input;
    // The size is in window units, not drawable pixels, which can be more numerous on a
    // high-density screen.
    input.setScreenSize(width, height);
    backend_ = std::make_unique<SdlInputBackend>(input);
    backend_->openControllers();
    return true;
}

bool SdlWindow::setVsync(bool on) {
    // SDL returns 0 on success and -1 when the swap interval is not supported.
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void SdlWindow::showConsole() {
    std::string t = consoleOpen_ ? title_ + "  > " + consoleLine_ : title_;
    SDL_SetWindowTitle(window_, t.c_str());
}

bool SdlWindow::pump(const std::function<void(const std::string&)>& consoleLine) {
    SDL_Event e;
    bool running = true;
    const int h = height();
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // The loop goes on after a quit, so events queued behind it are still handled before
            // pump returns false.
            running = false;
            continue;
        }
        // SDL sends this event for resizes by the user and by the program alike; data1 and data2
        // hold the new width and height.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            input_->setScreenSize(e.window.data1, e.window.data2);
            continue;
        }
        // The scancode names the key's physical position, so the toggle stays in the same place on
        // other keyboard layouts.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
            consoleOpen_ = !consoleOpen_;
            consoleLine_.clear();
            if (consoleOpen_)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
            showConsole();
            continue;
        }
        // The toggle key can also arrive as text, so a lone backquote is filtered out and doesn't
        // land in the line.
        if (consoleOpen_) {
            // While the console line is open, keys type into it instead of playing.
            if (e.type == SDL_TEXTINPUT && std::strcmp(e.text.text, "`") != 0) {
                consoleLine_ += e.text.text;
                showConsole();
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE &&
                       !consoleLine_.empty()) {
                consoleLine_.pop_back();
                showConsole();
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_RETURN) {
                // Return passes on the line even when it is empty, and the console stays open for
                // the next one.
                consoleLine(consoleLine_);
                consoleLine_.clear();
                showConsole();
            }
            continue;
        }
        backend_->handleEvent(e, h);
    }
    return running;
}

double SdlWindow::now() {
    // The counter has no defined starting point, so only the difference between two readings means
    // anything.
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlWindow::sleep(double seconds) {
    // Cuts to whole milliseconds: 0.0169 s waits 16 ms, not 17.
    if (seconds > 0)
        SDL_Delay(Uint32(seconds * 1000.0));
}

} // namespace vyr
