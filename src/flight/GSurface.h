#pragma once
// An aerodynamic surface set up in the scene: a box on an aircraft's child object whose faces
// meet the airflow (wing, tail, fuselage). The aircraft finds it when it starts and computes its
// lift and drag every physics step; a child named "..._surface_..." gets the same as a record.

#include "flight/SurfaceParams.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class GSurface : public Component, public SurfaceParams {
public:
    static void reflect(TypeBuilder<GSurface>& t);
};

} // namespace vyr
