/*
 * Shows and hides sets of widgets and folds the groups from an object up to its root into one
 * state. Opacities multiply and flags must all hold, so a hidden ancestor hides what is below
 * unless a group between them ends the walk.
 */
#include "platform/ui/PanelGroup.h"

#include "platform/engine/GameObject.h"

namespace vyr {

void PanelGroup::reflect(TypeBuilder<PanelGroup>& t) {
    t.field("alpha", &PanelGroup::alpha)
        .field("interactable", &PanelGroup::interactable)
        .field("blocksRaycasts", &PanelGroup::blocksRaycasts)
        .field("ignoreParentGroups", &PanelGroup::ignoreParentGroups)
        .op("SetAlpha", &PanelGroup::setAlpha)
        .op("Show", &PanelGroup::show)
        .op("Hide", &PanelGroup::hide);
}

void PanelGroup::show() {
    alpha = 1.0f;
    interactable = true;
    blocksRaycasts = true;
}

void PanelGroup::hide() {
    alpha = 0.0f;
    interactable = false;
    blocksRaycasts = false;
}

void PanelGroup::setAlpha(float value) {
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
}

PanelGroupState combinedPanelGroups(const GameObject& object) {
    PanelGroupState s;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const PanelGroup* group = t->gameObject().getComponent<PanelGroup>();
        // A disabled group is skipped whole, its ignoreParentGroups included.
        if (!group || !group->enabled())
            continue;
        // A group at 0.5 inside another at 0.5 gives 0.25.
        s.alpha *= group->alpha;
        s.interactable = s.interactable && group->interactable;
        s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
        // Checked last, so the group that ends the walk still counts itself.
        if (group->ignoreParentGroups)
            break;
    }
    return s;
}

} // namespace vyr
