#include "vehicles/VehicleComponentsTestSupport.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/CarComponents.h"

#include <cmath>
#include <utility>

namespace vyr::test {
namespace {

class TankGun : public VehicleComponentsTest {
protected:
    // A tank facing +x with its barrel at rest and the muzzle at the barrel's end.
    CarComponents& tank(vehicleType kind = vehicleType::Tank) {
        GameObject& root = world.createObject("Tank", nullptr, false);
        root.transform().setPosition({5, 0, 5});
        root.transform().setEulerAngles({0, 90, 0});
        GameObject& turret = world.createObject("Turret", &root.transform());
        turret.transform().setLocalPosition({0, 1.15f, -0.2f});
        barrel = &world.createObject("Barrel", &turret.transform());
        // The z of -1.33 is the rest position that the recoil test measures against, so the two
        // have to change together.
        barrel->transform().setLocalPosition({0, 0.1f, -1.33f});
        muzzle = &world.createObject("Missile Fire Point", &barrel->transform());
        muzzle->transform().setLocalPosition({0, 0, 4.8f});
        // The tilt sets the muzzle's forward apart from the tank's, so a shell pushed along the
        // hull's axis would fail the velocity check.
        muzzle->transform().setLocalEulerAngles({-5, 0, 0});
        auto* c = root.addComponent<CarComponents>();
        c->isWeaponaryVehicle = true;
        c->myVehicle = kind;
        std::string error;
        c->Missile.target = world.scenes().templates().get("TankShell", error);
        c->Missile.name = "TankShell";
        EXPECT_NE(c->Missile.target, nullptr) << error;
        c->MissileFirePoint = &muzzle->transform();
        c->turretTank = &barrel->transform();
        c->aimTargetLayer = LayerMask(1 << 12);
        c->ignoreTags = {"Vehicle", "Human"};
        // Waking comes last, so the component starts with its weapon fields already filled in.
        wake(root);
        frames(1);
        return *c;
    }
    std::vector<ProjectileControl*> shells() const {
        std::vector<ProjectileControl*> out;
        world.findObjectsOfType(out);
        return out;
    }

    GameObject* barrel = nullptr;
    GameObject* muzzle = nullptr;
};

// One firing scenario. Times count from the first frame of the run, and a hold includes its start
// but not its end.
struct FireCase {
    const char* name;
    vehicleType vehicle;
    std::vector<std::pair<float, float>> holds; // seconds the fire button goes down and up
    std::vector<float> shots;                   // seconds at which shells leave
};

class TankFireTiming : public TankGun, public testing::WithParamInterface<FireCase> {};

TEST_P(TankFireTiming, ShellsLeaveAtTheExpectedMoments) {
    const FireCase& c = GetParam();
    CarComponents& gun = tank(c.vehicle);
    const float start = now();
    std::vector<float> fired;
    size_t seen = 0;
    // Four seconds at 60 frames a second, enough for the longest hold in the table.
    for (int f = 0; f < 4 * 60; ++f) {
        const float t = now() - start;
        bool held = false;
        for (auto [down, up] : c.holds)
            held = held || (t >= down - 1e-4f && t < up - 1e-4f);
        gun.Shoot(held);
        frames(1);
        const size_t count = shells().size();
        // A rise in the number of living shells marks a shot. The count is stored even when it
        // falls, so a shell that vanishes does not hide the next one.
        if (count > seen)
            fired.push_back(now() - start);
        seen = count;
    }
    // Has to stop the test on a mismatch, because the loop below indexes the expected shots by the
    // fired ones. The allowance grows with the index: 1.5 frames for the first shell, 2.5 for the
    // second.
    ASSERT_EQ(fired.size(), c.shots.size());
    // The gathered time starts again from 0 at each shell, so every interval may end up to one
    // frame late.
    for (size_t i = 0; i < fired.size(); ++i)
        EXPECT_NEAR(fired[i], c.shots[i], (float(i) + 1.5f) / 60) << "shell " << i;
}

// The second row shows that a release keeps the gathered time: the hold from 0 to 1 s gathers 1 s,
// the press at 2 s adds the missing 0.5 s, and the shell leaves at 2.5 s. The last second of that
// hold is too short for another.
const FireCase fireCases[] = {
    {.name = "AFourSecondHoldFiresAtOneAndAHalfAndThreeSeconds",
     .vehicle = vehicleType::Tank,
     .holds = {{0, 4}},
     .shots = {1.5f, 3.0f}},
    {.name = "APressAfterAReleaseAtOneSecondFiresHalfASecondLater",
     .vehicle = vehicleType::Tank,
     .holds = {{0, 1}, {2, 3.5f}},
     .shots = {2.5f}},
    {.name = "AFireBrigadeVehicleNeverFires",
     .vehicle = vehicleType::FireBrigade,
     .holds = {{0, 4}},
     .shots = {}},
};

INSTANTIATE_TEST_SUITE_P(CarComponents, TankFireTiming, testing::ValuesIn(fireCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TankGun, AShellIsSetUpFromTheTankAndLeavesTheMuzzleAtThirtyMetresASecond) {
    CarComponents& gun = tank();
    gun.LaunchMissile();
    std::vector<ProjectileControl*> fired = shells();
    ASSERT_EQ(fired.size(), 1u);
    ProjectileControl& p = *fired[0];
    EXPECT_EQ(p.shooterTransform.get(), &gun.transform());
    EXPECT_EQ(p.damageSender.get(), &gun.transform());
    EXPECT_EQ(p.ignoreTags, (std::vector<std::string>{"Vehicle", "Human"}));
    EXPECT_EQ(p.hitLayer.value(), 1 << 12);
    const Vector3 muzzleAt = muzzle->transform().position();
    EXPECT_TRUE(near(p.startPosition, muzzleAt));
    EXPECT_TRUE(near(p.transform().position(), muzzleAt));
    EXPECT_LT(Quaternion::angle(p.transform().rotation(), muzzle->transform().rotation()), 0.01f);
    EXPECT_EQ(p.dropOffStart, 8);
    EXPECT_EQ(p.dropOffEnd, 10);
    EXPECT_EQ(p.minDamage, 50);
    EXPECT_EQ(p.maxDamage, 200);

    // The push waits 0.01 s, so the shell still rests when it is placed.
    RigidBody* body = p.getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(near(body->velocity(), {}));
    frames(3);
    EXPECT_TRUE(near(body->velocity(), muzzle->transform().forward() * 30, 1e-3f));
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

TEST_F(TankGun, AShellGoneBeforeItsPushIsLeftAlone) {
    CarComponents& gun = tank();
    gun.LaunchMissile();
    std::vector<ProjectileControl*> fired = shells();
    ASSERT_EQ(fired.size(), 1u);
    world.destroyImmediate(fired[0]->gameObject());
    frames(3);
    EXPECT_TRUE(shells().empty());
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

TEST_F(TankGun, TheBarrelKicksBackThenSlidesHome) {
    CarComponents& gun = tank();
    gun.LaunchMissile();
    float deepest = 0;
    float deepestAt = 0;
    // Negative means that the barrel has not come home yet.
    float homeAt = -1;
    const float start = now();
    for (int f = 0; f < 30; ++f) {
        frames(1);
        const float z = barrel->transform().localPosition().z;
        // The strict comparison keeps the first frame at the deepest point, so deepestAt is the
        // moment of arrival and not the end of a pause there.
        if (z < deepest) {
            deepest = z;
            deepestAt = now() - start;
        }
        // The barrel also stands at -1.33 before it kicks, so home only counts once it has been
        // deeper than -1.6. Without that condition a frame before the recoil could be taken for
        // the return.
        if (homeAt < 0 && deepest < -1.6f && std::abs(z + 1.33f) < 1e-4f)
            homeAt = now() - start;
    }
    // The kick is 0.33 back from rest, since -1.33 - 0.33 = -1.66. It is reached after 0.08 s, and
    // the slide home takes another 0.2 s.
    EXPECT_NEAR(deepest, -1.66f, 1e-4f);
    EXPECT_NEAR(deepestAt, 0.08f, 1.0f / 60);
    EXPECT_NEAR(homeAt, 0.28f, 2.0f / 60);
}

TEST_F(TankGun, WithoutABarrelOrAShellTheGunSkipsThoseSteps) {
    CarComponents& gun = tank();
    gun.turretTank.reset();
    gun.LaunchMissile();
    EXPECT_EQ(shells().size(), 1u);
    EXPECT_TRUE(captured.problems().empty());

    gun.Missile = TemplateRef{};
    gun.LaunchMissile();
    gun.LaunchMissile();
    EXPECT_EQ(shells().size(), 1u);
    EXPECT_EQ(captured.problems().size(), 1u)
        << "one line for the missing shell, however often it fires";
}

} // namespace
} // namespace vyr::test
