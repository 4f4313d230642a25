#include "city/CityTypes.h"

#include "city/CityLayout.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerCityTypes(TypeRegistry& registry) {
    registry.add<CityLayout>("CityLayout");
}

} // namespace vyr
