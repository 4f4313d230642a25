/*
 * Keeps one target and a shown flag, and turns this component's own transform toward the target
 * while the flag is set. Both ways of setting a target end in setTarget, which switches the
 * separate Pointer object on or off; update then reads the stored pair.
 */
#include "missions/TargetLocator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace vyr {

void TargetLocator::reflect(TypeBuilder<TargetLocator>& t) {
    t.field("Pointer", &TargetLocator::Pointer)
        .field("target", &TargetLocator::target)
        .field("canShowTarget", &TargetLocator::canShowTarget)
        .op("setTarget", &TargetLocator::setTargetByPath);
}

void TargetLocator::start() {
    instance.set(this);
}

void TargetLocator::setTarget(Transform* t, bool show) {
    target = t;
    canShowTarget = show;
    if (Transform* pointer = Pointer.get())
        pointer->gameObject().setActive(show);
    else
        log::warnOnce("TargetLocator.Pointer", "TargetLocator: no Pointer object to show or hide");
}

void TargetLocator::setTargetByPath(std::string path) {
    if (path.empty()) {
        setTarget(nullptr, false);
        return;
    }
    // An unknown path only warns: the previous target and the pointer's visibility stay as they
    // were.
    GameObject* object = world().find(path);
    if (!object) {
        log::warn("TargetLocator.setTarget: no object at \"{}\"", path);
        return;
    }
    setTarget(&object->transform(), true);
}

void TargetLocator::update() {
    if (!canShowTarget)
        return;
    // With the target empty, the transform simply keeps its last rotation.
    if (Transform* t = target.get())
        transform().lookAt(t->position());
}

} // namespace vyr
