/*
 * Runs a graphic's opacity fade and mixes its final draw colour. crossFadeAlpha records the fade
 * and registers the graphic with UiSystem, then advanceFade moves the opacity along. A
 * fadeDuration_ of zero marks that no fade runs.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/World.h"
#include "platform/ui/UiSystem.h"

namespace vyr {

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    if (duration <= 0) {
        fadeAlpha_ = alpha;
        fadeDuration_ = 0;
        return;
    }
    // Starting from the current opacity lets a new fade take over a running one without a jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeRealTime_ = ignoreTimeScale;
    if (UiSystem* ui = world().services().get<UiSystem>())
        ui->addFading(*this);
}

bool Graphic::advanceFade(float deltaTime, float unscaledDeltaTime) {
    if (fadeDuration_ <= 0)
        return false;
    fadeElapsed_ += fadeRealTime_ ? unscaledDeltaTime : deltaTime;
    if (fadeElapsed_ >= fadeDuration_) {
        fadeAlpha_ = fadeTo_;
        fadeDuration_ = 0;
        return false;
    }
    // From 1 to 0 over 2 seconds, 0.5 seconds in gives 0.75.
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * (fadeElapsed_ / fadeDuration_);
    return true;
}

Color Graphic::drawColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= fadeAlpha_ * groupAlpha;
    return c;
}

void Graphic::onDisable() {
    // A fade does not run on while the graphic is off; it stops where it stands.
    fadeDuration_ = 0;
}

} // namespace vyr
