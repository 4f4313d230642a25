#pragma once
// What draws a frame: the window's OpenGL backend, or nothing at all in a headless run. The
// backend only reads the visibility the render system computed; it never changes it.

namespace vyr {

class Gui;
class World;
struct RenderSettings;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws every enabled camera of the world in depth order, then the GUI items, into the
    // window's back buffer.
    virtual void drawFrame(const World& world, const RenderSettings& settings, Gui& gui) = 0;
};

} // namespace vyr
