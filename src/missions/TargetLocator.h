#pragma once
// The on-screen pointer that shows the player where to go next: it turns toward its target every
// frame while shown.

#include "core/TargetPointer.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace vyr {

class TargetLocator : public TargetPointer {
public:
    static void reflect(TypeBuilder<TargetLocator>& t);

    // The city's one pointer (the target pointer's slot).
    static inline InstanceSlotView<TargetLocator, TargetPointer> instance{TargetPointer::current};

    Ref<Transform> Pointer;     // the pointer's visible object
    Ref<Transform> target;      // what it points at
    bool canShowTarget = false; // shown (and turning)

    void setTarget(Transform* t, bool show) override;

protected:
    void start() override;
    void update() override;

private:
    // The console's and scripts' form: shows the pointer at the object at `path`; "" hides it.
    void setTargetByPath(std::string path);
};

} // namespace vyr
