#pragma once
// Registers the ground-vehicle components with the type registry: the boarding sequences and
// control state, then the per-vehicle components and their scene helpers.

namespace vyr {

class TypeRegistry;

void registerVehicleTypes(TypeRegistry& registry);
// The two halves, each beside the classes it registers.
void registerBoardingTypes(TypeRegistry& registry);
void registerVehicleComponentTypes(TypeRegistry& registry);

} // namespace vyr
