#pragma once
// The on-screen pointer that shows the player where to go next: it turns toward its target every
// frame while shown.

#include "platform/engine/Component.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace vyr {

class TargetLocator : public Component {
public:
    static void reflect(TypeBuilder<TargetLocator>& t);

    static inline InstanceSlot<TargetLocator> instance; // the city's one pointer

    Ref<Transform> Pointer;     // the pointer's visible object
    Ref<Transform> target;      // what it points at
    bool canShowTarget = false; // shown (and turning)

    // Stores the target; the pointer is visible exactly when `show`. (null, false) hides it.
    void setTarget(Transform* t, bool show);

protected:
    void start() override;
    void update() override;

private:
    // The console's and scripts' form: shows the pointer at the object at `path`; "" hides it.
    void setTargetByPath(std::string path);
};

} // namespace vyr
