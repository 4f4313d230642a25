#pragma once
// A picture on a canvas (panels, icons, gauges, loading bars): a sprite, or a plain rectangle of
// its colour without one. Filled images show only a share of it, cut horizontally, vertically
// or radially (the threat meter, the loading bar, the rev needle's track).

#include "platform/ui/Graphic.h"

#include <cstdint>
#include <memory>

namespace vyr {

class Sprite;
class Texture;

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    static void reflect(TypeBuilder<Image>& t);

    std::shared_ptr<Sprite> sprite; // null: a plain rectangle of the colour
    Type type = Type::Simple;       // Filled shows fillAmount of it
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360
    // 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;   // 0..1 share shown
    bool fillClockwise = true; // radial fills turn clockwise from the origin

    void setFillAmount(float amount);

    void paint(UiPainter& painter, const Rect& rect, const Affine2& toScreen, Color color) override;

    // Whether a point at (u, v) of the picture (0..1 from the bottom-left) is inside the fill.
    bool filledAt(float u, float v) const;

private:
    // The inputs of a mask: when any changes, the mask is rebuilt.
    struct Masked {
        const Sprite* sprite = nullptr;
        uint64_t textureVersion = 0;
        Type type = Type::Simple;
        FillMethod method = FillMethod::Horizontal;
        int origin = 0;
        float amount = -1;
        bool clockwise = true;
        bool operator==(const Masked&) const = default;
    };
    Masked key() const;
    void rebuildMask();

    Masked masked_;                 // what mask_ was built from
    std::shared_ptr<Texture> mask_; // the sprite's part with the unfilled texels cleared
};

} // namespace vyr
