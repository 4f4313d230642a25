#pragma once
// A windsock: its pivot turns to point downwind, its sock fills and droops with the wind's
// strength and flutters faster as the wind rises. Reads the process-wide wind field.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <string>

namespace vyr {

class GSWindMeterAux : public Component {
public:
    static void reflect(TypeBuilder<GSWindMeterAux>& t);

    float t = 0; // s, the flutter clock (advanced by the fixed step every frame)
    // Names of the sock's three parts, looked up once before the first frame (below this
    // object first, then in the scene).
    std::string searchPivotObjectName = "WindMeterPivot"; // turns to face downwind
    std::string searchScalerObjectName =
        "WindMeterScaler";                              // stretches along its z as the sock fills
    std::string searchNodeObjectName = "WindMeterNode"; // tilts the sock up from hanging
    Ref<GameObject> pivot;
    Ref<GameObject> scaler;
    Ref<GameObject> node;
    float pangle1 = 1.3f; // base of the fade-in of the slow swing (higher: needs more wind)
    float pangle2 = 2.3f; // base of the fade-in of the flutter
    float pangle3 = 3.3f; // base of the fade-in of the fast shiver
    float vangle = 30;    // degrees the sock stands up from hanging, runtime
    float vscale = 0;     // added to the scaler's stretch
    float globalSimulationScale = 1;    // world units per metre of the scene the sock stands in
    Vector3 neg_windspeed_filtered;     // m/s, the negated wind, low-passed (runtime)
    float neg_windspeed_filter = 0.01f; // share of the new wind per frame
    // The parts' poses as found before the first frame and as last written since.
    Vector3 scalerScale = Vector3::one(); // the scaler's local scale
    Vector3 nodeEulerAngles;              // degrees, the node's local Euler angles
    Quaternion pivotRotation;             // the pivot's world rotation

protected:
    void start() override;
    void update() override;
};

} // namespace vyr
