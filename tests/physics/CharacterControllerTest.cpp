/*
 * Drives a character controller with explicit moves against boxes and checks where its feet end up
 * and what it reports touching. The fixture lays the ground and puts the character just above it.
 * A move takes effect at once, so several checks read the position right after it, while walk()
 * also steps the world so that triggers and bodies can react.
 */
#include "physics/PhysicsTestSupport.h"

#include "platform/physics/CharacterController.h"

namespace vyr::test {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        ground();
        GameObject& o = world.createObject("Player");
        o.transform().setPosition({0, 0.05f, 0});
        cc = o.addComponent<CharacterController>();
    }
    // Moves by `motion` once per frame for `frames` frames.
    void walk(Vector3 motion, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc->move(motion);
            steps(1);
        }
    }
    Vector3 feet() const { return cc->transform().position(); }

    CharacterController* cc = nullptr;
};

// Unhindered, the 40 moves would reach z = 4. The feet stop a capsule radius of 0.5 and the skin
// width before the face. The single 20 m move then shows that a wall is not jumped over when the
// target lies far behind it.
TEST_F(CharacterControllerTest, IsBlockedByAWallEvenByOneLongMove) {
    staticBox("Wall", {0, 1, 3}, {10, 4, 1}); // face at z = 2.5
    walk({0, -0.1f, 0.1f}, 40);
    EXPECT_NEAR(feet().z, 2.5f - 0.5f - cc->skinWidth, 0.03f);
    EXPECT_TRUE(cc->collisionFlags() & CollidedSides);
    EXPECT_TRUE(cc->isGrounded());
    cc->move({0, 0, 20});
    EXPECT_LT(feet().z, 2.0f);
}

// The 60 moves ask for 6 m on each axis: x must keep most of it while z is held back.
TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    staticBox("Wall", {0, 1, 3}, {40, 4, 1});
    walk({0.1f, -0.1f, 0.1f}, 60);
    EXPECT_GT(feet().x, 5.0f);
    EXPECT_LT(feet().z, 2.0f);
}

TEST_F(CharacterControllerTest, IsGroundedOnlyWithGroundUnderItsFeet) {
    cc->move({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollidedBelow);
    EXPECT_GE(feet().y, 0);
    EXPECT_LE(feet().y, cc->skinWidth + 1e-3f);

    // Back in the air, the old grounded state must not linger: the move finds nothing below and is
    // carried out in full, from 5 to 4.9.
    cc->transform().setPosition({0, 5, 0});
    steps(1);
    cc->move({0, -0.1f, 0});
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(feet().y, 4.9f, 1e-4f);
    EXPECT_NEAR(cc->velocity().y, -0.1f / world.time().deltaTime(), 1e-2f);

    // The underside is at y = 7 and the 2 m tall character's head at 6.9, so the 1 m move up has
    // to be cut short.
    staticBox("Ceiling", {0, 7.5f, 0}, {4, 1, 4});
    cc->move({0, 1, 0});
    EXPECT_TRUE(cc->collisionFlags() & CollidedAbove);
    EXPECT_LT(feet().y + 2, 7.0f);
}

struct StepCase {
    const char* name;
    float height; // of the ledge, metres; the step offset is 0.3
    bool climbs;
};

class StepTest : public CharacterControllerTest, public testing::WithParamInterface<StepCase> {};

const StepCase stepCases[] = {
    {.name = "LowLedgeIsSteppedOnto", .height = 0.2f, .climbs = true},
    {.name = "HighLedgeIsAWall", .height = 0.5f, .climbs = false},
};

// The moves ask for 5 m forward, far past the front face, so a character still short of z = 2 was
// stopped by the ledge.
TEST_P(StepTest, ClimbsLedgesUpToTheStepOffset) {
    const StepCase& c = GetParam();
    staticBox("Ledge", {0, c.height / 2, 5}, {10, c.height, 6}); // front face at z = 2
    walk({0, -0.05f, 0.05f}, 100);
    if (c.climbs) {
        EXPECT_GT(feet().z, 3.0f);
        EXPECT_NEAR(feet().y, c.height + cc->skinWidth, 0.03f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_LT(feet().z, 2.0f);
        EXPECT_NEAR(feet().y, cc->skinWidth, 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ledges, StepTest, testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
    const char* name;
    float degrees; // the slope limit is 45
    bool climbs;
};

class SlopeTest : public CharacterControllerTest, public testing::WithParamInterface<SlopeCase> {};

const SlopeCase slopeCases[] = {
    {.name = "GentleSlopeIsWalkedUp", .degrees = 30, .climbs = true},
    {.name = "SteepSlopeIsAWall", .degrees = 60, .climbs = false},
};

// The ramp turns about its center at ground level, which buries the near half and lets the surface
// emerge close to z = 6. The moves ask for 8 m, so about 2 m remain on the slope, a rise of more
// than 1 m at 30 degrees.
TEST_P(SlopeTest, WalksUpSlopesUpToTheSlopeLimit) {
    const SlopeCase& c = GetParam();
    GameObject& ramp = staticBox("Ramp", {0, 0, 6}, {10, 0.2f, 10});
    ramp.transform().setEulerAngles({-c.degrees, 0, 0}); // rises towards +z
    walk({0, -0.05f, 0.08f}, 100);
    if (c.climbs)
        EXPECT_GT(feet().y, 1.0f);
    else
        EXPECT_LT(feet().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTest, testing::ValuesIn(slopeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The zone spans z = 2.5 to 3.5 and the moves add up to 6 m, so the character passes right through
// and comes out behind it.
TEST_F(CharacterControllerTest, TriggerVolumesSeeTheCharacterWalkIn) {
    GameObject& zone = staticBox("Zone", {0, 1, 3}, {2, 2, 1});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    auto* heard = zone.addComponent<ContactRecorder>();
    walk({0, -0.05f, 0.1f}, 60);
    EXPECT_EQ(heard->count("triggerEnter:Player"), 1);
    EXPECT_EQ(heard->count("triggerExit:Player"), 1);
}

// The top of the capsule is near y = 2.05, so a ball of radius 0.3 resting on it has its center
// near 2.35.
TEST_F(CharacterControllerTest, BodiesBounceOffTheCharacter) {
    GameObject& ball = sphere("Ball", {0, 4, 0}, 0.3f);
    seconds(1.5f);
    EXPECT_GT(ball.transform().position().y, 1.9f); // resting on the capsule's top, not inside
}

} // namespace
} // namespace vyr::test
