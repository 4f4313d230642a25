#pragma once
// Scene references that the designers may leave empty: the manager's screens and per-mission
// lists, read by the manager and the mission objects alike. A missing one is named once in the
// log and the caller skips the step that needed it.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string_view>
#include <vector>

namespace vyr {

// One warning per owner and field, or per owner, list and index.
void warnUnsetReference(std::string_view owner, std::string_view field);
void warnUnsetEntry(std::string_view owner, std::string_view list, int index);

// Entry `index` of a list, or null (warned once) when the list is too short or the entry empty.
template <class T>
T* entryOf(const std::vector<Ref<T>>& list, int index, std::string_view owner,
           std::string_view field) {
    T* found = index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
    if (!found)
        warnUnsetEntry(owner, field, index);
    return found;
}

// The referenced object, or null (warned once).
GameObject* objectOf(const Ref<GameObject>& field, std::string_view owner, std::string_view name);

// Shows or hides the referenced object; nothing (warned once) when it is not set.
void setShown(const Ref<GameObject>& field, std::string_view owner, std::string_view name,
              bool shown);

} // namespace vyr
