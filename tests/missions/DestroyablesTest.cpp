#include "missions/MissionTestSupport.h"

#include "missions/Destroyables.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <memory>

namespace vyr::test {
namespace {

constexpr Vector3 wreckAt{0, 0, 0};

class DestroyablesTest : public MissionObjectsTest {
protected:
    void SetUp() override {
        // The effect is a bare named template, enough to recognise the copy by its name. It is
        // stored here but not handed to the wreck, so a test that wants the effect has to assign
        // it.
        auto effect = std::make_unique<Template>();
        effect->name = "Explosion";
        effect->root.name = "Explosion";
        explosion.target = world.scenes().templates().add(std::move(effect));

        // Created held back, so the parts and settings below are complete before the component
        // starts.
        wreck = &world.createObject("Wreck", nullptr, false);
        wreck->transform().setPosition(wreckAt);
        destroyables = wreck->addComponent<Destroyables>();
        loose = &world.createObject("Roof", &wreck->transform());
        loose->transform().setLocalPosition({1, 3, 0});
        falling = &world.createObject("Wall", &wreck->transform());
        falling->transform().setLocalPosition({-1, 1, 0});
        // Without gravity, any speed the wall shows comes from the blast.
        falling->addComponent<RigidBody>()->useGravity = false;
        falling->addComponent<BoxCollider>();
        destroyables->BodyParts = {loose, falling};
        destroyables->forceMode = ForceMode::Impulse;
        destroyables->ForceApplied = 20;
        destroyables->Radius = 50;
    }
    // The wreck becomes active: it starts with its first frame.
    void wake() {
        world.release(*wreck);
        frames(1);
    }

    TemplateRef explosion;
    GameObject* wreck = nullptr;
    GameObject* loose = nullptr;
    GameObject* falling = nullptr;
    Destroyables* destroyables = nullptr;
};

TEST_F(DestroyablesTest, APartWithoutABodyComesLooseWithAnExplosionOnIt) {
    destroyables->ExplosionEffect = explosion;
    const Vector3 roofAt = loose->transform().position();
    wake();
    EXPECT_NE(loose->getComponent<RigidBody>(), nullptr);
    EXPECT_NE(loose->getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(loose->transform().parent(), nullptr) << "detached from the wreck";
    ASSERT_EQ(loose->transform().childCount(), 1u);
    Transform& effect = *loose->transform().child(0);
    EXPECT_EQ(effect.gameObject().name(), "Explosion");
    EXPECT_TRUE(near(effect.position(), roofAt));
    EXPECT_EQ(falling->transform().childCount(), 0u) << "a part with a body gets no effect";
    EXPECT_EQ(falling->transform().parent(), &wreck->transform());
}

// The blast sits at (0, -2, 0), so the roof at (1, 3, 0) should be pushed along (1, 5, 0) and the
// wall at (-1, 1, 0) along (-1, 3, 0). A positive dot product means the velocity has a part in
// that direction; the exact angle is left open.
TEST_F(DestroyablesTest, EveryPartFliesAwayFromABlastTwoMetresBelow) {
    wake();
    frames(2);
    for (GameObject* part : {loose, falling}) {
        RigidBody* body = part->getComponent<RigidBody>();
        ASSERT_NE(body, nullptr) << part->name();
        const Vector3 v = body->velocity();
        const Vector3 away = part->transform().position() - (wreckAt - Vector3{0, 2, 0});
        EXPECT_GT(v.magnitude(), 0.1f) << part->name();
        EXPECT_GT(Vector3::dot(v, away), 0) << part->name() << " moves away from the blast";
    }
}

// The wall's centre is about 3.2 m from the blast (1 across, 3 up), well outside a radius of 1.
// Only the wall is read, because its gravity is off and it should therefore have no speed at all.
TEST_F(DestroyablesTest, PartsBeyondTheRadiusAreNotPushed) {
    destroyables->Radius = 1;
    falling->getComponent<RigidBody>()->useGravity = false;
    wake();
    frames(2);
    EXPECT_LT(falling->getComponent<RigidBody>()->velocity().magnitude(), 1e-4f);
}

TEST_F(DestroyablesTest, ThePartsAreRemovedTenSecondsLater) {
    wake();
    // These references turn false once their object is destroyed, whereas the fixture's plain
    // pointers would be left dangling and can't be asked.
    Ref<GameObject> roof = loose;
    Ref<GameObject> wall = falling;
    // The two waits bracket the ten seconds: still there at about 9.9, gone at about 10.1.
    seconds(9.9f);
    EXPECT_TRUE(roof);
    EXPECT_TRUE(wall);
    seconds(0.2f);
    EXPECT_FALSE(roof);
    EXPECT_FALSE(wall);
}

TEST_F(DestroyablesTest, AnEmptyPartOrNoEffectIsSkipped) {
    // The empty entry goes first, so a loop that stopped at it would never reach the roof and the
    // body check below would fail.
    destroyables->BodyParts.insert(destroyables->BodyParts.begin(), Ref<GameObject>());
    wake();
    EXPECT_NE(loose->getComponent<RigidBody>(), nullptr);
    EXPECT_EQ(loose->transform().childCount(), 0u);
}

} // namespace
} // namespace vyr::test
