/*
 * Fills the global type registry with the engine layer's component types: one is added directly,
 * the rest come from the register function of each module.
 */
#include "platform/app/PlatformTypes.h"

#include "platform/ads/AdsTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/app/LoadSceneAfterDelay.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kits/shooter/ShooterKitTypes.h"
#include "platform/kits/traffic/TrafficKitTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/render/EffectsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"

namespace vyr {

void registerPlatformTypes() {
    // The static's initializer runs the list on the first call, and later calls skip it. Callers
    // racing to be first wait for the one that got in. If a registration throws, done stays unset
    // and the next call starts the list again.
    static const bool done = [] {
        TypeRegistry& r = TypeRegistry::global();
        r.add<LoadSceneAfterDelay>("LoadSceneAfterDelay");
        registerRenderTypes(r);
        registerEffectsTypes(r);
        registerAudioTypes(r);
        registerAnimTypes(r);
        registerTweenTypes(r);
        registerPhysicsTypes(r);
        registerPhysics2DTypes(r);
        registerNavTypes(r);
        registerAdsTypes(r);
        registerShooterKitTypes(r);
        registerTrafficKitTypes(r);
        registerUiTypes(r);
        return true;
    }();
    (void)done;
}

} // namespace vyr
