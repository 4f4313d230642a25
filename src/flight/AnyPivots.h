#pragma once
// The named values every aircraft shares: drives publish their shaft angles here, and pivots, the
// controller and the landing gear read and write values by name. One table for the whole
// process, empty until first used; lookups by a view of the name do not allocate.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vyr {

using AnyPivotTable = std::map<std::string, float, std::less<>>;

// Inserts or replaces; always true.
bool setAnyPivot(std::string_view name, float value);
// The value, or 0 when the name was never set (or was removed).
float getAnyPivot(std::string_view name);
// Removes the name; whether it was there.
bool delAnyPivot(std::string_view name);

// The whole table, for the state dump and the console.
const AnyPivotTable& anyPivots();
// Empties the table (a new flight, and tests).
void clearAnyPivots();

} // namespace vyr
