#pragma once
// A drive set up in the scene: an engine with a propeller, rotor, tail rotor or thruster on an
// aircraft's child object, or an animation driver. The aircraft finds it when it starts and runs
// it every physics step; a child named "..._drive_..." or "..._engine_..." gets a record instead.

#include "flight/DriveParams.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class GDrive : public Component, public DriveParams {
public:
    // A drive added in the scene starts from its own defaults where they differ from a
    // record's: firmer damping, later overspeed and milder roll reduction.
    GDrive();

    static void reflect(TypeBuilder<GDrive>& t);
};

} // namespace vyr
