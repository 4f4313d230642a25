#pragma once
// Registers the ads enumerations, so reward buttons can name their kind in scene data.

namespace vyr {

class TypeRegistry;

void registerAdsTypes(TypeRegistry& registry);

} // namespace vyr
