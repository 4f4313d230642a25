/*
 * Draws a picture whole, as a cut-down rectangle, or from a masked copy of its texels. paint picks
 * the route; the copy is kept in mask_ and rebuilt only when key() differs from the inputs stored
 * with it. filledAt decides for each texel whether the fill covers it.
 */
#include "platform/ui/Image.h"

#include "platform/engine/math/Mathf.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCodec.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

constexpr int untexturedMaskSize = 128; // texels across a radial fill of a plain rectangle

} // namespace

void Image::reflect(TypeBuilder<Image>& t) {
    registerEnum<Type>({{"Simple", Type::Simple}, {"Filled", Type::Filled}});
    registerEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
    reflectGraphic(t);
    t.field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .op("SetFillAmount", &Image::setFillAmount);
}

void Image::setFillAmount(float amount) {
    fillAmount = mathf::clamp01(amount);
}

// Takes u and v from the bottom-left. Anything but a Filled image, or a full amount, counts as
// covered everywhere.
bool Image::filledAt(float u, float v) const {
    const float amount = mathf::clamp01(fillAmount);
    if (type != Type::Filled || amount >= 1)
        return true;
    switch (fillMethod) {
    case FillMethod::Horizontal: return fillOrigin == 1 ? 1 - u <= amount : u <= amount;
    case FillMethod::Vertical: return fillOrigin == 1 ? 1 - v <= amount : v <= amount;
    case FillMethod::Radial360: {
        // Angle from the origin's direction, seen from the centre, in the fill's turning sense.
        static constexpr float originAngle[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        // With origin 2 (top) and a clockwise fill, a point straight right of the centre has angle
        // 0, less 90 is -90, negated 90: it shows once the amount reaches 0.25. The `& 3` keeps
        // any origin inside the table.
        float a = std::atan2(v - 0.5f, u - 0.5f) * mathf::Rad2Deg - originAngle[fillOrigin & 3];
        if (fillClockwise)
            a = -a;
        // fmod keeps the sign of its input, so two turns are added first to bring negative angles
        // into 0..360.
        a = std::fmod(a + 720.0f, 360.0f);
        return a <= amount * 360.0f;
    }
    }
    return true;
}

// The amount is clamped here too, so 1.2 and 1 give equal keys and cause no rebuild.
Image::Masked Image::key() const {
    const Texture* tex = sprite ? sprite->texture().get() : nullptr;
    return {sprite.get(), tex ? tex->version() : 0,   type,         fillMethod,
            fillOrigin,   mathf::clamp01(fillAmount), fillClockwise};
}

void Image::rebuildMask() {
    masked_ = key();
    const Texture* source = sprite ? sprite->texture().get() : nullptr;
    Rect area{0, 0, float(untexturedMaskSize), float(untexturedMaskSize)};
    if (source)
        area = sprite->rect();
    const int w = std::max(1, int(area.width)), h = std::max(1, int(area.height));
    if (!mask_ || mask_->width() != w || mask_->height() != h)
        mask_ = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = source ? source->getPixel(int(area.x) + x, int(area.y) + y) : Color::white();
            // Tested at the texel's centre: texel 0 of 128 lies at u = 0.0039, not on the edge.
            if (!filledAt((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)))
                c.a = 0;
            mask_->setPixel(x, y, c);
        }
    mask_->apply();
}

void Image::paint(UiPainter& painter, const Rect& rect, const Affine2& toScreen, Color color) {
    const float amount = mathf::clamp01(fillAmount);
    const bool filled = type == Type::Filled && amount < 1;
    // An empty fill stops here, since the radial test would still accept an angle of exactly 0.
    if (filled && amount <= 0)
        return;
    const Texture* source = sprite ? sprite->texture().get() : nullptr;
    // A sprite that covers just part of its texture takes the mask route even when unfilled; the
    // mask is then a plain crop of that part.
    const bool wholeTexture =
        !source || (sprite->rect() == Rect{0, 0, float(source->width()), float(source->height())});
    if (!filled && wholeTexture) {
        painter.drawQuad(rect, toScreen, source ? *source : *Texture::white(), color);
        return;
    }
    // A plain rectangle cut straight is just a smaller rectangle.
    if (!source && fillMethod != FillMethod::Radial360) {
        // The amount is strictly between 0 and 1 here. A width of 200 at 0.25 becomes 50, and
        // origin 1 shifts x so that the right edge stays put.
        Rect part = rect;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = rect.width * amount;
            if (fillOrigin == 1)
                part.x = rect.xMax() - part.width;
        } else {
            part.height = rect.height * amount;
            if (fillOrigin == 1)
                part.y = rect.yMax() - part.height;
        }
        painter.drawQuad(part, toScreen, *Texture::white(), color);
        return;
    }
    // A changing fill amount therefore costs a pass over all the mask's texels at each paint.
    if (!mask_ || !(masked_ == key()))
        rebuildMask();
    painter.drawQuad(rect, toScreen, *mask_, color);
}

} // namespace vyr
