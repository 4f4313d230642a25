/*
 * Keeps a single map from name to float behind free functions, which all reach it through one
 * accessor.
 */
#include "flight/AnyPivots.h"

namespace vyr {
namespace {

AnyPivotTable& table() {
    // Built on the first call, so static initialisers elsewhere can already use it.
    static AnyPivotTable values;
    return values;
}

} // namespace

bool setAnyPivot(std::string_view name, float value) {
    AnyPivotTable& values = table();
    if (auto it = values.find(name); it != values.end())
        it->second = value;
    else
        values.emplace(std::string(name), value);
    return true;
}

float getAnyPivot(std::string_view name) {
    const AnyPivotTable& values = table();
    // Reading with find never inserts, so asking for an unset name leaves the table unchanged.
    const auto it = values.find(name);
    return it == values.end() ? 0.0f : it->second;
}

bool delAnyPivot(std::string_view name) {
    AnyPivotTable& values = table();
    const auto it = values.find(name);
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

const AnyPivotTable& anyPivots() {
    return table();
}

void clearAnyPivots() {
    table().clear();
}

} // namespace vyr
