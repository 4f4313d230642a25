/*
 * Gives the enum codec a text name for the Ease values, so that fields of that type can be written
 * and read as words. The table goes to registerEnum as a whole, and the registry argument is not
 * used.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/engine/FieldCodec.h"
#include "platform/tween/Ease.h"

namespace vyr {

void registerTweenTypes(TypeRegistry&) {
    // Scene files hold these strings, so changing one breaks the scenes that already use it, while
    // reordering the rows does not matter. PingPong is listed with the curves, although setting it
    // through TweenHandle::setEase also makes the tween loop forever.
    registerEnum<Ease>({{"Linear", Ease::Linear},           {"InQuad", Ease::InQuad},
                        {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
                        {"InCubic", Ease::InCubic},         {"OutCubic", Ease::OutCubic},
                        {"InOutCubic", Ease::InOutCubic},   {"InQuart", Ease::InQuart},
                        {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
                        {"InQuint", Ease::InQuint},         {"OutQuint", Ease::OutQuint},
                        {"InOutQuint", Ease::InOutQuint},   {"InSine", Ease::InSine},
                        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
                        {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
                        {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
                        {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
                        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
                        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
                        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
                        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
                        {"InOutBounce", Ease::InOutBounce}, {"PingPong", Ease::PingPong}});
}

} // namespace vyr
