#pragma once
// The aircraft: one component on the aircraft's root object beside its rigid body. When it starts
// it assembles itself from its children (part components, or plain objects whose names carry the
// part's settings); every physics step it runs control input, drives, surfaces, pivots, trails
// and the crash monitor in a fixed order.
//
// Its state is grouped by concern into plain structs it is made of (the field names are the
// aircraft's own, so scenes and the console use them unchanged); its operations are split the
// same way over the GAircraft*.cpp files.

#include "flight/AircraftAeroState.h"
#include "flight/AircraftInputState.h"
#include "flight/AircraftMotionState.h"
#include "flight/AircraftPartLists.h"
#include "flight/AircraftSimulationState.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class GAircraft : public Component,
                  public AircraftPartLists,
                  public AircraftAeroState,
                  public AircraftSimulationState,
                  public AircraftInputState,
                  public AircraftMotionState {
public:
    static void reflect(TypeBuilder<GAircraft>& t);

    // --- assembly from the children and name parsing (GAircraftAssembly.cpp, GAircraftNames.cpp)
    static void reflectPartLists(TypeBuilder<GAircraft>& t);

    // --- surfaces and drives (GAircraftSurfaces.cpp, GAircraftDrives.cpp)
    static void reflectAero(TypeBuilder<GAircraft>& t);

    // --- pivots, trails and vibration (GAircraftPivots.cpp, GAircraftTrails.cpp,
    //     GAircraftVibration.cpp)
    static void reflectMotion(TypeBuilder<GAircraft>& t);

    // --- start sequence, frame hook, physics step, gauges, crash monitor, placement
    //     (GAircraft.cpp, GAircraftStep.cpp)
    static void reflectSimulation(TypeBuilder<GAircraft>& t);

    // --- control input (GAircraftInput.cpp)
    static void reflectInput(TypeBuilder<GAircraft>& t);
};

} // namespace vyr
