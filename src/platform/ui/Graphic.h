#pragma once
// The base of everything a canvas draws (images, texts): a colour, whether it takes touches
// (raycast target), and a cross-fade of its opacity over a duration of game or real time that
// the HUD's timers and the menu backdrops use. A button or toggle tints its target graphic.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/Affine2.h"

namespace vyr {

class UiPainter;

class Graphic : public Component {
public:
    // The shared fields, registered by every concrete graphic type.
    template <class C>
    static void reflectGraphic(TypeBuilder<C>& t) {
        t.field("color", &Graphic::color)
            .field("raycastTarget", &Graphic::raycastTarget)
            .state("fadeAlpha", &Graphic::fadeAlpha_);
    }

    Color color = Color::white(); // multiplies the picture; its alpha is the graphic's own opacity
    bool raycastTarget = true;    // takes touches (and blocks those behind it)

    // Moves the fade opacity from its current value to `alpha` over `duration` seconds, of real
    // time when ignoreTimeScale (runs through the pause), else of game time. 0 is at once.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float fadeAlpha() const { return fadeAlpha_; }
    bool isFading() const { return fadeDuration_ > 0; }
    // One frame of the fade; false once it has reached its target.
    bool advanceFade(float deltaTime, float unscaledDeltaTime);

    // Set by the selectable that owns this graphic (normal, pressed, disabled tints).
    void setTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    // What is drawn: colour × tint, the alpha times the fade and the groups' alpha.
    Color drawColor(float groupAlpha) const;

    // Draws into the rect (own space, canvas units) mapped to the screen by toScreen.
    virtual void paint(UiPainter& painter, const Rect& rect, const Affine2& toScreen,
                       Color color) = 0;
    // Whether a point of the rect's own space takes the touch.
    virtual bool raycast(Vector2 local, const Rect& rect) const { return rect.contains(local); }

protected:
    void onDisable() override;

private:
    float fadeAlpha_ = 1.0f;      // the cross-fade's current opacity multiplier
    float fadeFrom_ = 1.0f;       // where the running fade started
    float fadeTo_ = 1.0f;         // where it ends
    float fadeElapsed_ = 0;       // seconds into it
    float fadeDuration_ = 0;      // seconds in all; 0 when no fade runs
    bool fadeRealTime_ = false;   // counts real seconds, through the pause
    Color tint_ = Color::white(); // the owning selectable's state colour
};

} // namespace vyr
