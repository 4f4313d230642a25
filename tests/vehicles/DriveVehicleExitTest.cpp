// The approach to the handle (its tolerances, no time-out, anywhere in the city) and the
// player's request to get out, which is only heard once the sitting animation has played.

#include "vehicles/BoardingTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/GameControl.h"

#include <string>

namespace vyr::test {
namespace {

class ExitTest : public BoardingTest {
protected:
    void board(int mode, Vector3 at = {0, 0, 0}) {
        population();
        control(mode);
        v = vehicle(VehicleKind::Car, at, "HandleTrigger");
        // Parked askew on a slight slope, as cars stand in the city.
        v.root->transform().setRotation(Quaternion::euler(3, 37, 1));
        player(at + Vector3{-1.5f, 0, -0.5f});
        frames(2);
        holdF(mode == 1);
        GameControl::driving = mode == 2;
        frames(1);
        boarding->onTriggerStay(*v.handle->getComponent<Collider>());
        ASSERT_TRUE(boarding->gettingOnCar);
    }
    bool in(PlayerCarStatus s) const { return boarding->playerCarStatus == s; }
    TestVehicle v;
};

struct ExitCase {
    const char* name;
    int mode;
    bool fHeld = false;   // key F held through the ride
    bool driving = false; // the touch drive flag through the ride
    bool leaves;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

const ExitCase exitCases[] = {
    {.name = "KeyboardLeavesWithFHeldOnceSeated", .mode = 1, .fHeld = true, .leaves = true},
    {.name = "KeyboardStaysWithoutF", .mode = 1, .fHeld = false, .leaves = false},
    {.name = "TouchLeavesOnceTheDriveFlagIsDown", .mode = 2, .driving = false, .leaves = true},
    {.name = "TouchStaysWhileTheDriveFlagIsUp", .mode = 2, .driving = true, .leaves = false},
};

class ExitRequest : public ExitTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitRequest, IsHeardOnlyAfterTheSittingAnimation) {
    const ExitCase& c = GetParam();
    board(c.mode);
    ASSERT_FALSE(HasFatalFailure());
    holdF(c.fHeld);
    GameControl::driving = c.driving;
    ASSERT_TRUE(runUntil([&] { return in(PlayerCarStatus::Sit); }));
    int sitFrames = 0;
    while (in(PlayerCarStatus::Sit) && sitFrames < 60 * 6) {
        frames(1);
        ++sitFrames;
    }
    if (c.leaves) {
        // "Car Sit" lasts 2 s: the request waits for it, then is taken at once.
        EXPECT_NEAR(sitFrames, 120, 2);
        EXPECT_TRUE(in(PlayerCarStatus::OutCar));
    } else {
        EXPECT_TRUE(in(PlayerCarStatus::Sit));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitRequest, testing::ValuesIn(exitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitTest, TheApproachHasNoTimeOutAndEndsOnTheHandle) {
    board(1);
    ASSERT_FALSE(HasFatalFailure());
    holdF(false);
    // The handle slides away faster than the character walks: it keeps walking after it.
    Transform& handle = v.handle->transform();
    for (int i = 0; i < 60 * 30; ++i) {
        handle.setLocalPosition(handle.localPosition() + Vector3{0, 0, 0.1f});
        frames(1);
    }
    EXPECT_TRUE(in(PlayerCarStatus::Idle));
    EXPECT_TRUE(boarding->gettingOnCar);
    // It stops a metre ahead of the character.
    handle.setPosition(boarding->transform().position() + Vector3{0, 0, 1});
    ASSERT_TRUE(runUntil([&] { return in(PlayerCarStatus::OpenDoor); }, 5));
    EXPECT_LT(Vector3::distance(boarding->transform().position(), v.handle->transform().position()),
              1e-3f);
}

// Read back through the seat's matrices, the character's pose never comes within the
// tolerance of a tilted car's handle this far out; the pose just set does.
TEST_F(ExitTest, TheApproachEndsFarFromTheOriginToo) {
    board(1, {3000, 0, -2500});
    ASSERT_FALSE(HasFatalFailure());
    holdF(false);
    EXPECT_TRUE(runUntil([&] { return in(PlayerCarStatus::OpenDoor); }, 5));
}

TEST_F(ExitTest, TheApproachTakesEitherSignOfTheHandlesRotation) {
    board(1);
    ASSERT_FALSE(HasFatalFailure());
    holdF(false);
    const Quaternion q = Quaternion::euler(0, 100, 0);
    v.handle->transform().setLocalRotation({-q.x, -q.y, -q.z, -q.w});
    EXPECT_TRUE(runUntil([&] { return in(PlayerCarStatus::OpenDoor); }, 5));
}

struct PoseCase {
    const char* name;
    Vector3 offset{};     // metres from the target
    float turn;           // degrees about Y from the target
    bool negated = false; // the same rotation written with the other sign
    bool same;
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

const PoseCase poseCases[] = {
    {.name = "OnThePose", .offset = {0, 0, 0}, .turn = 0, .same = true},
    {.name = "AHundredthOfAMillimetreOff", .offset = {0, 0, 5e-6f}, .turn = 0, .same = true},
    {.name = "TwoHundredthsOfAMillimetreOff", .offset = {2e-5f, 0, 0}, .turn = 0, .same = false},
    {.name = "ATenthOfADegreeTurned", .offset = {0, 0, 0}, .turn = 0.1f, .same = true},
    {.name = "AQuarterDegreeTurned", .offset = {0, 0, 0}, .turn = 0.25f, .same = false},
    {.name = "TheSameRotationWithTheOtherSign", .turn = 0, .negated = true, .same = true},
};

class PoseTolerance : public testing::TestWithParam<PoseCase> {};

TEST_P(PoseTolerance, JudgesWhetherTheCharacterStandsOnThePose) {
    const PoseCase& c = GetParam();
    const Vector3 target{12, 0.5f, -40};
    const Quaternion rotation = Quaternion::euler(0, 30, 0);
    Quaternion actual = Quaternion::euler(0, 30 + c.turn, 0);
    if (c.negated)
        actual = {-actual.x, -actual.y, -actual.z, -actual.w};
    EXPECT_EQ(DriveVehicle::samePose(target + c.offset, actual, target, rotation), c.same);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoseTolerance, testing::ValuesIn(poseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
