#pragma once
// The on-screen airplane buttons: each button's press and release sets one of the aircraft's
// pressed flags, which its input step reads as the stick and throttle keys.

#include "flight/GAircraft.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class InputAirplane : public Component {
public:
    static void reflect(TypeBuilder<InputAirplane>& t);

    Ref<GAircraft> gair; // the scene's first aircraft, found before the first frame

    // 1 nose down (W), 2 roll left (A), 3 nose up (S), 4 roll right (D), 5 throttle (start);
    // other numbers are ignored.
    void InputButtonPressed(int key);
    void InputButtonreleased(int key);

protected:
    void start() override;

private:
    void setFlag(int key, bool value);
};

} // namespace vyr
