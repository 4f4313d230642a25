#include "vehicles/VehicleComponentsTestSupport.h"

#include "combat/DriverCollider.h"
#include "platform/anim/Animator.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/kits/traffic/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"

namespace vyr::test {
namespace {

// What one template should contain. The armed flag is compared for cars only, as the bike branch
// does not read it.
struct TemplateCase {
    const char* name;
    const char* templateName;
    bool bike;
    bool armed;
    bool withDriver;
    size_t cameraViews;
};

class CityVehicleTemplate : public VehicleComponentsTest,
                            public testing::WithParamInterface<TemplateCase> {};

TEST_P(CityVehicleTemplate, LoadsCleanlyAsAVehicleWithItsBoardingParts) {
    const TemplateCase& c = GetParam();
    GameObject* v = place(c.templateName, {0, 1, 0});
    ASSERT_NE(v, nullptr);
    frames(2);
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
    EXPECT_EQ(v->tag(), "Vehicle");
    EXPECT_EQ(v->layer(), world.settings().nameToLayer("Vehicle"));

    Transform* handle = nullptr;
    Transform* seat = nullptr;
    Transform* driver = nullptr;
    const CameraViewSetting* views = nullptr;
    if (c.bike) {
        auto* bike = v->getComponent<BikeComponents>();
        ASSERT_NE(bike, nullptr);
        handle = bike->handleTrigger.get();
        seat = bike->sitPoint.get();
        driver = bike->driver.get();
        views = &bike->cameraViewSetting;
    } else {
        auto* car = v->getComponent<CarComponents>();
        ASSERT_NE(car, nullptr);
        handle = car->handleTrigger.get();
        seat = car->sitPoint.get();
        driver = car->driver.get();
        views = &car->cameraViewSetting;
        EXPECT_NE(car->door.get(), nullptr);
        EXPECT_EQ(car->isWeaponaryVehicle, c.armed);
        if (c.armed) {
            EXPECT_EQ(car->myVehicle, vehicleType::Tank);
            ASSERT_TRUE(car->Missile);
            EXPECT_NE(car->MissileFirePoint.get(), nullptr);
            ASSERT_NE(car->turretTank.get(), nullptr);
            EXPECT_FLOAT_EQ(car->turretTank->localPosition().z, -1.33f);
        }
    }
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->gameObject().tag(), "HandleTrigger");
    auto* handleCollider = handle->gameObject().getComponent<Collider>();
    ASSERT_NE(handleCollider, nullptr);
    EXPECT_TRUE(handleCollider->isTrigger);
    EXPECT_NE(seat, nullptr);
    EXPECT_EQ(driver != nullptr, c.withDriver);
    EXPECT_EQ(views->cameraViews.size(), c.cameraViews);
    for (const Ref<Transform>& view : views->cameraViews)
        EXPECT_TRUE(view);
    if (driver) {
        auto* animator = driver->gameObject().getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->getBool("Driving"));
        EXPECT_TRUE(near(driver->position(), seat->position(), 1e-3f));
    }
}

const TemplateCase templateCases[] = {
    {.name = "TheCityCar",
     .templateName = "CityCar",
     .bike = false,
     .armed = false,
     .withDriver = true,
     .cameraViews = 2},
    {.name = "TheCityTank",
     .templateName = "CityTank",
     .bike = false,
     .armed = true,
     .withDriver = false,
     .cameraViews = 1},
    {.name = "TheCityBike",
     .templateName = "CityBike",
     .bike = true,
     .armed = false,
     .withDriver = true,
     .cameraViews = 1},
};

INSTANTIATE_TEST_SUITE_P(CarComponents, CityVehicleTemplate, testing::ValuesIn(templateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleComponentsTest, TheCityCarsDoorHandleRemovesTheThrownOutDriver) {
    GameObject* v = place("CityCar", {0, 1, 0});
    ASSERT_NE(v, nullptr);
    auto* car = v->getComponent<CarComponents>();
    // Despite its name, this variable holds the DriverCollider on the handle's object.
    auto* seat = car->handleTrigger->gameObject().getComponent<DriverCollider>();
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(seat->driver.get(), nullptr);
    // The collider and the car each keep their own reference to the driver. They must agree, or
    // the collider would deal with someone other than the man thrown out.
    EXPECT_EQ(&seat->driver->transform(), car->driver.get());
    // Without a line of dialogue getOff_Die stays silent, even when there is a shout to play.
    EXPECT_FALSE(car->dialogue.empty());
    EXPECT_FALSE(car->deathSoundClips.empty());
}

TEST_F(VehicleComponentsTest, TheCityTankFiresShellsAlongItsBarrel) {
    GameObject* v = place("CityTank", {0, 1, 0}, 90);
    ASSERT_NE(v, nullptr);
    v->getComponent<RigidBody>()->isKinematic = true;
    auto* tank = v->getComponent<CarComponents>();
    frames(1);
    tank->Shoot(true);
    seconds(1.6f);
    tank->Shoot(false);
    std::vector<ProjectileControl*> shells;
    world.findObjectsOfType(shells);
    ASSERT_EQ(shells.size(), 1u);
    auto* body = shells[0]->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(near(body->velocity(), tank->MissileFirePoint->forward() * 30, 1e-2f));
    EXPECT_EQ(shells[0]->shooterTransform.get(), &v->transform());
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

} // namespace
} // namespace vyr::test
