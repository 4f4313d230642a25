#pragma once
// A view into the world: the player's follow camera, the minimap, cut-scene shots. Its frustum
// decides what is visible (also headless); in the window each enabled camera draws in depth
// order into its viewport rectangle. Screen pixels count from the bottom-left, y up.

#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/Ray.h"
#include "platform/render/RectCodec.h"

#include <vector>

namespace vyr {

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    static void reflect(TypeBuilder<Camera>& t);

    float fieldOfView = 60.0f;                  // vertical, degrees
    float nearClipPlane = 0.3f;                 // metres
    float farClipPlane = 1000.0f;               // metres
    ClearFlags clearFlags = ClearFlags::Skybox; // Skybox falls back to the background colour
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f}; // solid clear and sky-less fallback
    float depth = 0.0f;                                  // draw order among cameras: lower first
    bool orthographic = false;                           // the minimap's top-down view
    float orthographicSize = 5.0f; // half the view height in metres, orthographic only
    Rect rect{0, 0, 1, 1};         // viewport in screen fractions from the bottom-left
    LayerMask cullingMask = LayerMask::everything(); // layers it sees

    // Puts a lens value that cannot make a picture back in range, with one warning for each:
    // fieldOfView to 1..179 degrees, nearClipPlane above 0, farClipPlane beyond the near plane,
    // orthographicSize above 0. Runs when the camera is enabled and after the console sets a
    // field; the projection never uses a bad value in between.
    void OnValidate();

    // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
    static Camera* main();
    // Every enabled camera whose object is active (all worlds), in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The viewport in pixels (the screen is the window, 1280 × 720 headless unless set).
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;

    // World to view space (x right, y up, looking along +z), then to clip space.
    Matrix4x4 viewMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // Viewport points: x, y in 0..1 of this camera's rect from the bottom-left, z the distance
    // in metres in front of the camera. Screen points: x, y in pixels, z the same distance.
    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 viewportToScreenPoint(Vector3 viewport) const;
    Vector3 screenToViewportPoint(Vector3 screen) const;
    // From the near plane through the pixel, direction unit length.
    Ray screenPointToRay(Vector3 screen) const;
    Ray viewportPointToRay(Vector3 viewport) const;

    // A world torn down ends its objects without OnDisable: leave the list here too.
    ~Camera() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace vyr
