/*
 * Turns an empty scene reference into a single log warning and a skipped step, with the owner and
 * field names forming the key that limits the repeats.
 */
#include "core/SceneRefs.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>

namespace vyr {

void warnUnsetReference(std::string_view owner, std::string_view field) {
    log::warnOnce(fmt::format("{}.{}", owner, field), "{}: {} is not set; that step is skipped",
                  owner, field);
}

void warnUnsetEntry(std::string_view owner, std::string_view list, int index) {
    // The index is part of the key, so empty entries 0 and 2 of one list are each reported once.
    log::warnOnce(fmt::format("{}.{}[{}]", owner, list, index),
                  "{}: {}[{}] is not set; that step is skipped", owner, list, index);
}

GameObject* objectOf(const Ref<GameObject>& field, std::string_view owner, std::string_view name) {
    GameObject* found = field.get();
    if (!found)
        warnUnsetReference(owner, name);
    return found;
}

void setShown(const Ref<GameObject>& field, std::string_view owner, std::string_view name,
              bool shown) {
    if (GameObject* o = objectOf(field, owner, name))
        o->setActive(shown);
}

} // namespace vyr
