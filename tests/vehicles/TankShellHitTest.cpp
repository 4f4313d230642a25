// The city tank's shells and the pistol's bullets in a street built of the city's own layers:
// each stops at the first solid thing on its line (a tower, the ground, a kerb, a car, a
// pedestrian, an armed enemy), shows its spark there and hurts or shoves what it struck, while
// trigger volumes and the shooter itself are flown through. A shell far faster than the tank's
// own never tunnels through a thin wall.

#include "vehicles/VehicleComponentsTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/kits/shooter/ProjectileHitReceiver.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/CarComponents.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vyr::test {
namespace {

// Writes down the damage of every shot that reaches a "Human".
class ShotLog : public Component, public ProjectileHitReceiver {
public:
    std::vector<int> damage;
    void OnBulletEffect(int dmg, Vector3) override { damage.push_back(dmg); }
};

class TankShells : public VehicleComponentsTest {
protected:
    TankShells() {
        box("Street", "Ground", {0, -0.5f, 0}, {300, 1, 300});
        // Far down the line, a wall that should never be reached: it reports any shell as a
        // bullet hit.
        GameObject& back = box("Back Wall", "Building", {0, 5, 60}, {40, 10, 1});
        back.setTag("Human");
        behind = back.addComponent<ShotLog>();
    }

    GameObject& box(const std::string& name, const std::string& layer, Vector3 centre,
                    Vector3 size) {
        GameObject& o = world.createObject(name);
        o.setLayer(world.settings().nameToLayer(layer));
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>()->size = size;
        return o;
    }
    // The shipped city tank at the origin facing +z, settled on its wheels.
    CarComponents& cityTank() {
        GameObject* t = place("CityTank", {0, 0.8f, 0});
        EXPECT_NE(t, nullptr);
        seconds(1);
        tank = t->getComponent<CarComponents>();
        return *tank;
    }
    // Turns the barrel's muzzle onto `point` and fires one shell.
    void fireAt(Vector3 point) {
        Transform* muzzle = tank->MissileFirePoint.get();
        ASSERT_NE(muzzle, nullptr);
        muzzle->lookAt(point);
        tank->LaunchMissile();
    }
    static Bounds solidBounds(GameObject& o) {
        std::vector<Collider*> colliders;
        o.getComponentsInChildren(colliders);
        Bounds b;
        bool any = false;
        for (Collider* c : colliders) {
            if (c->isTrigger)
                continue;
            if (any)
                b.encapsulate(c->bounds());
            else
                b = c->bounds();
            any = true;
        }
        EXPECT_TRUE(any) << o.name() << " has no solid collider";
        return b;
    }
    std::vector<GameObject*> sparks() {
        std::vector<GameObject*> out;
        for (GameObject* o : world.roots())
            if (o->name() == "Hit Spark")
                out.push_back(o);
        return out;
    }
    bool shellsInFlight() {
        std::vector<ProjectileControl*> shells;
        world.findObjectsOfType(shells);
        return !shells.empty();
    }

    CarComponents* tank = nullptr;
    ShotLog* behind = nullptr;
};

enum class Target { Tower, Ground, Kerb, Car, Pedestrian, ArmedEnemy, TriggerBeforeTower };

struct Gun {
    const char* name;
    bool tank;      // the city tank's gun; otherwise the shipped pistol, held 2 m up at z = 3.3
    int minDamage;  // points of a hit from 10 m on: the tank's 8-10 m drop-off is over
    int maxDamage;  // and the pistol's (12-40 m) has begun
    float momentum; // N s: the projectile's mass times its muzzle speed
};

const Gun tankGun{
    .name = "TheTanksShell", .tank = true, .minDamage = 50, .maxDamage = 50, .momentum = 5 * 30};
const Gun pistol{.name = "APistolBullet",
                 .tank = false,
                 .minDamage = 8,
                 .maxDamage = 20,
                 .momentum = 0.02f * 70};

struct HitCase {
    std::string name;
    Gun gun;
    Target target;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class TankShellHits : public TankShells, public testing::WithParamInterface<HitCase> {};

TEST_P(TankShellHits, TheShellStopsAtTheFirstThingItMeetsAndShowsItsHitThere) {
    const Gun& gun = GetParam().gun;
    if (gun.tank)
        cityTank();
    GameObject* struck = nullptr;
    Vector3 aim;
    switch (GetParam().target) {
    case Target::Tower:
    case Target::TriggerBeforeTower:
        struck = &box("Tower", "Building", {0, 20, 25}, {14, 40, 6});
        if (GetParam().target == Target::TriggerBeforeTower) {
            GameObject& zone = box("Mission Start", "Trigger", {0, 2, 12}, {8, 6, 4});
            zone.getComponent<BoxCollider>()->isTrigger = true;
        }
        aim = {0, 2, 25};
        break;
    case Target::Ground:
        struck = world.find("Street");
        aim = {0, 0, 14};
        break;
    case Target::Kerb:
        struck = &box("Kerb", "Sidewalk", {0, 0.1f, 14}, {12, 0.2f, 3});
        aim = {0, 0.1f, 14};
        break;
    case Target::Car:
        struck = place("CityCar", {0, 0.8f, 18});
        ASSERT_NE(struck, nullptr);
        struck->getComponent<TrafficDriver>()->vehicleStatus = VehicleStatus::EmptyOff;
        seconds(1);
        aim = solidBounds(*struck).center;
        break;
    case Target::Pedestrian:
        struck = place("Pedestrian", {0, 0, 18});
        ASSERT_NE(struck, nullptr);
        struck->addComponent<ShotLog>();
        aim = {0, 1, 18};
        break;
    case Target::ArmedEnemy:
        struck = place("ArmedEnemy", {0, 0, 18}, 180);
        ASSERT_NE(struck, nullptr);
        aim = {0, 1, 18};
        break;
    }
    ASSERT_NE(struck, nullptr);
    const Vector3 carBefore = GetParam().target == Target::Car
                                  ? struck->getComponent<RigidBody>()->velocity()
                                  : Vector3{};
    if (gun.tank) {
        fireAt(aim);
    } else {
        GameObject* held = place("Pistol", {0, 2, 3.3f});
        ASSERT_NE(held, nullptr);
        auto* weapon = held->getComponent<ShooterWeapon>();
        weapon->setAimPoint(aim);
        weapon->setTriggerHeld(true);
        frames(1);
        weapon->setTriggerHeld(false);
    }
    ASSERT_TRUE(runUntil([&] { return !shellsInFlight(); }, 3)) << "the shell flew on";

    const std::vector<GameObject*> shown = sparks();
    ASSERT_EQ(shown.size(), 1u) << "one hit, one spark";
    Bounds on = solidBounds(*struck);
    on.expand(0.1f);
    EXPECT_TRUE(on.contains(shown[0]->transform().position()))
        << "the spark stands where the shell struck " << struck->name();
    EXPECT_TRUE(behind->damage.empty()) << "the shell went on past the first thing it met";

    // What the hit did to it: a character loses the damage of some 15 m of flight, a pedestrian
    // hears the shot, a car takes the projectile's momentum (its speed changes by that over its
    // mass, less what its tyres hold back in the step, and never more).
    switch (GetParam().target) {
    case Target::Pedestrian: {
        const std::vector<int>& heard = struck->getComponent<ShotLog>()->damage;
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_GE(heard[0], gun.minDamage);
        EXPECT_LE(heard[0], gun.maxDamage);
        break;
    }
    case Target::ArmedEnemy: {
        const float lost = 60 - struck->getComponent<CharacterHealth>()->currentHealth();
        EXPECT_GE(lost, float(gun.minDamage));
        EXPECT_LE(lost, float(gun.maxDamage));
        break;
    }
    case Target::Car: {
        const RigidBody* body = struck->getComponent<RigidBody>();
        const float gained = body->velocity().z - carBefore.z;
        // A bullet's 1.4 N s is less than the parked car's tyres hold back in a step.
        if (gun.tank) {
            EXPECT_GT(gained, 0.9f * gun.momentum / body->mass) << "shoved away from the shooter";
        }
        EXPECT_LT(gained, 1.05f * gun.momentum / body->mass) << "more than the shot carried";
        break;
    }
    default: break;
    }
}

std::vector<HitCase> hitCases() {
    const std::pair<const char*, Target> targets[] = {
        {"HitsATowerStraightAhead", Target::Tower},
        {"HitsTheGround", Target::Ground},
        {"HitsAKerb", Target::Kerb},
        {"HitsACar", Target::Car},
        {"HitsAPedestrian", Target::Pedestrian},
        {"HitsAnArmedEnemy", Target::ArmedEnemy},
        {"FliesThroughATriggerVolumeToTheTowerBehind", Target::TriggerBeforeTower},
    };
    std::vector<HitCase> out;
    for (const Gun& gun : {tankGun, pistol})
        for (const auto& [name, target] : targets)
            out.push_back({std::string(gun.name) + name, gun, target});
    return out;
}

INSTANTIATE_TEST_SUITE_P(CityLayers, TankShellHits, testing::ValuesIn(hitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TankShells, AShellFiredBackThroughItsOwnTankHitsTheWallBehindIt) {
    cityTank();
    box("Garage Wall", "Building", {0, 5, -20}, {20, 10, 1});
    const Vector3 tankAt = tank->transform().position();
    fireAt({0, 2, -20});
    ASSERT_TRUE(runUntil([&] { return !shellsInFlight(); }, 3));
    const std::vector<GameObject*> shown = sparks();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0]->transform().position().z, -19.5f, 0.05f)
        << "struck the wall's face, not the hull it left through";
    EXPECT_LT(Vector3::distance(tank->transform().position(), tankAt), 0.05f)
        << "the tank was not shoved by its own shell";
}

// Nothing holds a floating crate back: its speed changes by exactly the shell's momentum over
// its mass, along the shell's line, and a hit through its centre leaves it unturned.
TEST_F(TankShells, AFreeCrateTakesExactlyTheShellsMomentum) {
    GameObject& crate = box("Crate", "Default", {0, 2, 15}, {2, 2, 2});
    auto* body = crate.addComponent<RigidBody>();
    body->mass = 500;
    body->useGravity = false;
    std::string error;
    const Template* shellTemplate = world.scenes().templates().get("TankShell", error);
    ASSERT_NE(shellTemplate, nullptr) << error;
    GameObject* shell = world.instantiate(*shellTemplate, {0, 2, 0}, Quaternion::identity());
    ASSERT_NE(shell, nullptr);
    shell->getComponent<ProjectileControl>()->launch({0, 0, 30});
    ASSERT_TRUE(runUntil([&] { return !shellsInFlight(); }, 3));
    EXPECT_TRUE(near(body->velocity(), {0, 0, 5.0f * 30 / 500}, 1e-3f));
    EXPECT_TRUE(near(body->angularVelocity(), {}, 1e-3f));
}

// Nosed up to a wall, the tank's muzzle lies inside it: the shell starts in the wall and must
// burst there, not come out of its far side.
TEST_F(TankShells, AShellFiredWithTheMuzzleInsideAWallBurstsInIt) {
    cityTank();
    GameObject& wall = box("Close Wall", "Building", {0, 5, 3.9f}, {20, 10, 2});
    fireAt({0, 2, 25});
    ASSERT_TRUE(runUntil([&] { return !shellsInFlight(); }, 3));
    const std::vector<GameObject*> shown = sparks();
    ASSERT_EQ(shown.size(), 1u);
    Bounds on = solidBounds(wall);
    on.expand(0.1f);
    EXPECT_TRUE(on.contains(shown[0]->transform().position()));
    EXPECT_TRUE(behind->damage.empty()) << "the shell came out of the far side";
}

struct SpeedCase {
    const char* name;
    float speed; // m/s
};

class ShellSpeeds : public TankShells, public testing::WithParamInterface<SpeedCase> {};

// A 2 cm sheet is far thinner than a fixed step of flight at any of these speeds (12 m at
// 600 m/s): only a swept look along the step finds it.
TEST_P(ShellSpeeds, AFastShellDoesNotTunnelThroughAThinWall) {
    box("Sheet", "Building", {0, 5, 30}, {20, 10, 0.02f});
    std::string error;
    const Template* shellTemplate = world.scenes().templates().get("TankShell", error);
    ASSERT_NE(shellTemplate, nullptr) << error;
    GameObject* shell = world.instantiate(*shellTemplate, {0, 2, 0}, Quaternion::identity());
    ASSERT_NE(shell, nullptr);
    shell->getComponent<ProjectileControl>()->launch({0, 0, GetParam().speed});
    ASSERT_TRUE(runUntil([&] { return !shellsInFlight(); }, 3));
    const std::vector<GameObject*> shown = sparks();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0]->transform().position().z, 29.99f, 0.005f);
    EXPECT_TRUE(behind->damage.empty()) << "tunnelled through the sheet";
}

const SpeedCase speedCases[] = {
    {.name = "TheTanksOwnThirtyMetresASecond", .speed = 30},
    {.name = "SixHundredMetresASecond", .speed = 600},
    {.name = "SixThousandMetresASecond", .speed = 6000},
};

INSTANTIATE_TEST_SUITE_P(Speeds, ShellSpeeds, testing::ValuesIn(speedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
