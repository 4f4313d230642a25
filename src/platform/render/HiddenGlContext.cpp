/*
 * Brings up SDL video, a window and its context in that order, recording each step in a member so
 * the destructor undoes just the steps that succeeded.
 */
#include "platform/render/HiddenGlContext.h"

#include <SDL.h>

#include <cstdlib>

namespace vyr {

// Reverse order of creation: the context goes before its window, and SDL last.
HiddenGlContext::~HiddenGlContext() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (sdl_)
        SDL_Quit();
}

bool HiddenGlContext::open(int width, int height, std::string& why) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        why = "no display";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no video: ") + SDL_GetError();
        return false;
    }
    sdl_ = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ =
        SDL_CreateWindow("Vyr City", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_)
        context_ = SDL_GL_CreateContext(window_);
    // Also catches a failed window, which leaves context_ null.
    if (!context_) {
        why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    return true;
}

void HiddenGlContext::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace vyr
