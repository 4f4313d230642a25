/*
 * Gives the type registry the flight model's enums and then its component types, each under a
 * string equal to its class name. The aircraft and its parts come first, then the accessories, and
 * two accessory types are also tied by name to a base type.
 */
#include "flight/FlightTypes.h"

#include "flight/FlightEnums.h"
#include "flight/GAircraft.h"
#include "flight/GCenter.h"
#include "flight/GDrive.h"
#include "flight/GPivot.h"
#include "flight/GSurface.h"
#include "flight/GSurfaceCenter.h"
#include "flight/GSurfaceDrive.h"
#include "flight/GSurfaceManager.h"
#include "flight/GSurfacePivot.h"
#include "flight/GSurfaceTrail.h"
#include "flight/GTrail.h"
#include "flight/accessories/GAircraftController.h"
#include "flight/accessories/GLandingGear.h"
#include "flight/accessories/GSWheelAux.h"
#include "flight/accessories/GSWindMeterAux.h"
#include "flight/accessories/GSurfaceWindZone.h"
#include "flight/accessories/GWindBasic.h"
#include "flight/accessories/InputAirplane.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerFlightTypes(TypeRegistry& registry) {
    // This call takes no registry, so registering the flight types with a second registry runs the
    // enum registration again.
    registerFlightEnums();
    registry.add<GAircraft>("GAircraft");
    registry.add<GSurface>("GSurface");
    registry.add<GDrive>("GDrive");
    registry.add<GPivot>("GPivot");
    registry.add<GTrail>("GTrail");
    registry.add<GCenter>("GCenter");
    registry.add<GSurfaceCenter>("GSurfaceCenter");
    registry.add<GSurfaceDrive>("GSurfaceDrive");
    registry.add<GSurfaceManager>("GSurfaceManager");
    registry.add<GSurfacePivot>("GSurfacePivot");
    registry.add<GSurfaceTrail>("GSurfaceTrail");
    registry.add<GLandingGear>("GLandingGear");
    registry.add<GSWheelAux>("GSWheelAux");
    // The derived name comes first and the base second, and both are added before they are linked.
    // The link goes by text, so a renamed type has to change here as well.
    registry.setBase("GSWheelAux", "GLandingGear");
    registry.add<GWindBasic>("GWindBasic");
    registry.add<GSurfaceWindZone>("GSurfaceWindZone");
    registry.setBase("GSurfaceWindZone", "GWindBasic");
    registry.add<GSWindMeterAux>("GSWindMeterAux");
    registry.add<InputAirplane>("InputAirplane");
    registry.add<GAircraftController>("GAircraftController");
}

} // namespace vyr
