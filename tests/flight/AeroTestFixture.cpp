#include "flight/AeroTestFixture.h"

#include "flight/SteadyWind.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace vyr::test {
AeroTest::AeroTest() {
    resetProcessWideFlightState();
    body.mass = mass;
    body.useGravity = false;
    body.angularDrag = 0;
    aircraft.rigidbody = &body;
    aircraft.simulationFirstFrames = 0;
    aircraft.simulationFirstFrames_complete = true;
    aircraft.simulationForcesActive = true;
    physics.syncTransforms();
}

AeroTest::~AeroTest() {
    resetProcessWideFlightState();
}

float AeroTest::airDensityAt(float height) {
    // Height 0 gives 1.196, and height 60000 gives 1.196 * 0.00055, about 0.00066.
    return 1.196f * std::pow(0.00055f, height / 60000);
}

AeroTest::LabeledSurfaceDesc& AeroTest::addSurface(Vector3 local, Vector3 size) {
    const int index = aircraft.labeled_surfaces_count++;
    GameObject& child = world.createObject("Surface" + std::to_string(index));
    child.transform().setParent(&aircraftObject.transform(), false);
    child.transform().setLocalPosition(local);
    child.transform().setLocalScale(size);
    LabeledSurfaceDesc& s = aircraft.labeled_surfaces[size_t(index)];
    s.gameObject = &child;
    s.cachedXScale = size.x;
    s.cachedYScale = size.y;
    s.cachedZScale = size.z;
    // Each area belongs to the face across its axis: a size of (4, 0.5, 1) gives 0.5, 4 and 2.
    s.cachedXSurface = size.y * size.z;
    s.cachedYSurface = size.x * size.z;
    s.cachedZSurface = size.x * size.y;
    s.lastPosition = child.transform().position();
    return s;
}

void AeroTest::moveSurface(SurfaceParams& surface, const GameObject& object, Vector3 velocity) {
    // At 10 m/s and a step of 0.02 s the previous position lies 0.2 m behind.
    surface.lastPosition = object.transform().position() - velocity * dt();
}

AeroTest::LabeledSurfaceDriveDesc& AeroTest::addDrive(Vector3 local, TDriveType type) {
    const int index = aircraft.labeled_surfacedrives_count++;
    GameObject& child = world.createObject("Drive" + std::to_string(index));
    child.transform().setParent(&aircraftObject.transform(), false);
    child.transform().setLocalPosition(local);
    LabeledSurfaceDriveDesc& d = aircraft.labeled_surfacedrives[size_t(index)];
    d.gameObject = &child;
    d.type = type;
    d.lastPosition = child.transform().position();
    return d;
}

void AeroTest::steadyWind(Vector3 wind) {
    addSteadyWind(world, wind);
}

void AeroTest::addGround() {
    GameObject& ground = world.createObject("Ground");
    ground.setLayer(8); // the ground probe ignores the default layer
    // Half the box's height of 1, which brings its top to y = 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->size = {1000, 1, 1000};
    physics.syncTransforms();
}

} // namespace vyr::test
