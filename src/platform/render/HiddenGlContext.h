#pragma once
// A hidden SDL window with an OpenGL 3.3 core context, current while this lives: what the
// drawing tests and benchmarks render into without opening the game's window.

#include <string>

struct SDL_Window;

namespace vyr {

class HiddenGlContext {
public:
    HiddenGlContext() = default;
    ~HiddenGlContext();
    HiddenGlContext(const HiddenGlContext&) = delete;
    HiddenGlContext& operator=(const HiddenGlContext&) = delete;

    // False with the reason when there is no display or no such context.
    bool open(int width, int height, std::string& why);
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdl_ = false;
};

} // namespace vyr
