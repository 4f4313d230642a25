// Accepting the mission offered at a mission giver: what each mission index switches on, where
// the pointer goes, and that the giver stops offering it.

#include "core/GameManagerTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace vyr::test {
namespace {

using testing::ElementsAre;

// Where the pointer is expected after the button is pressed; hidden also means that it has no
// target.
enum class PointerAt { Hidden, StartObject, FirstCheckpoint };

struct AcceptCase {
    const char* name;
    int mission;       // currentMissionNumber when the button is pressed
    // A request only: the counter appears for missions 0 to 2 when this is set, while missions 3
    // and 8 set it and still show none.
    bool isCheckCount; // on the current mission point
    bool starts;       // isMissionStart afterwards
    bool showsCounter; // checkCountershow afterwards
    PointerAt pointer;
};

// The table covers both ends of the valid range, 0 and 8, and the first number beyond each, -1 and
// 9. The numbers outside must leave the start objects off and the panel open.
const AcceptCase acceptCases[] = {
    {.name = "MissionZeroShowsTheCounterWhenItsPointAsks",
     .mission = 0,
     .isCheckCount = true,
     .starts = true,
     .showsCounter = true,
     .pointer = PointerAt::Hidden},
    {.name = "MissionZeroWithoutCounter",
     .mission = 0,
     .isCheckCount = false,
     .starts = true,
     .showsCounter = false,
     .pointer = PointerAt::Hidden},
    {.name = "MissionOnePointsAtItsStartObject",
     .mission = 1,
     .isCheckCount = true,
     .starts = true,
     .showsCounter = true,
     .pointer = PointerAt::StartObject},
    {.name = "MissionOneWithoutCounter",
     .mission = 1,
     .isCheckCount = false,
     .starts = true,
     .showsCounter = false,
     .pointer = PointerAt::StartObject},
    {.name = "MissionTwoPointsAtItsFirstCheckpoint",
     .mission = 2,
     .isCheckCount = true,
     .starts = true,
     .showsCounter = true,
     .pointer = PointerAt::FirstCheckpoint},
    {.name = "MissionThreeNeverShowsTheCounter",
     .mission = 3,
     .isCheckCount = true,
     .starts = true,
     .showsCounter = false,
     .pointer = PointerAt::Hidden},
    {.name = "MissionFive",
     .mission = 5,
     .isCheckCount = false,
     .starts = true,
     .showsCounter = false,
     .pointer = PointerAt::Hidden},
    {.name = "MissionEightIsTheLast",
     .mission = 8,
     .isCheckCount = true,
     .starts = true,
     .showsCounter = false,
     .pointer = PointerAt::Hidden},
    {.name = "ANumberPastTheMissionsStartsNothing",
     .mission = 9,
     .isCheckCount = true,
     .starts = false,
     .showsCounter = false,
     .pointer = PointerAt::Hidden},
    {.name = "ANegativeNumberStartsNothing",
     .mission = -1,
     .isCheckCount = true,
     .starts = false,
     .showsCounter = false,
     .pointer = PointerAt::Hidden},
};

class AcceptButton : public GameManagerTest, public testing::WithParamInterface<AcceptCase> {};

TEST_P(AcceptButton, StartsTheMissionOfItsIndex) {
    const AcceptCase& c = GetParam();
    const bool inRange = c.mission >= 0 && c.mission < CustomGameManager::missionCount;
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", inRange ? c.mission : 0);
    CustomGameManager& m = wakeCity();
    CustomGameManager::currentMissionNumber = c.mission;
    MissionPoint* point = MissionPoint::instance.get();
    ASSERT_NE(point, nullptr);
    point->isCheckCount = c.isCheckCount;
    GameObject* giver = &point->gameObject();

    m.AcceptButton();

    EXPECT_EQ(m.isMissionStart, c.starts);
    EXPECT_EQ(city.checkCountershow->activeSelf(), c.showsCounter);
    EXPECT_EQ(city.missionHandlerPanel->activeSelf(), !c.starts);
    EXPECT_EQ(city.vehicles[0]->activeSelf(), c.mission == 0);
    for (int i = 0; i < CustomGameManager::missionCount; ++i) {
        EXPECT_EQ(city.starts[size_t(i)]->activeSelf(), i == c.mission) << "start object " << i;
        EXPECT_EQ(city.disables[size_t(i)]->activeSelf(), i != c.mission) << "disable object " << i;
    }
    switch (c.pointer) {
    case PointerAt::Hidden:
        EXPECT_FALSE(city.pointer->canShowTarget);
        EXPECT_EQ(city.pointer->target.get(), nullptr);
        break;
    case PointerAt::StartObject:
        EXPECT_TRUE(city.pointer->canShowTarget);
        EXPECT_EQ(city.pointer->target.get(), &city.starts[size_t(c.mission)]->transform());
        break;
    case PointerAt::FirstCheckpoint:
        EXPECT_TRUE(city.pointer->canShowTarget);
        EXPECT_EQ(city.pointer->target.get(), &world.find("Checkpoint2")->transform());
        break;
    }
    EXPECT_EQ(city.pointerArrow->activeSelf(), c.pointer != PointerAt::Hidden);
    EXPECT_FALSE(giver->transform().child(0)->gameObject().activeSelf())
        << "the giver's marker is still up";
    EXPECT_THAT(interstitialMoments(), ElementsAre("next"));
    EXPECT_TRUE(logged(fmt::format("CustomGameManager: mission {} accepted", c.mission)));
    EXPECT_EQ(logged("here"), c.mission == 0);
}

INSTANTIATE_TEST_SUITE_P(GameManager, AcceptButton, testing::ValuesIn(acceptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Designers leave the entry empty when a mission has nothing to switch off.
TEST_F(GameManagerTest, AcceptingWithoutAnObjectToDisableIsQuiet) {
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 4);
    // Once resized, the list ends at index 1, so mission 4 lies past its end. The lookup has to
    // check the length before it reads an entry.
    CustomGameManager& m = wakeCity([](CustomGameManager& manager) {
        manager.MissionDisableObjects[4] = nullptr;
        manager.MissionDisableObjects.resize(2);
    });
    // Drops warnings from waking the city, so that the check below sees only those of the button.
    log::clearWarnings();
    m.AcceptButton();
    EXPECT_TRUE(m.isMissionStart);
    EXPECT_TRUE(city.starts[4]->activeSelf());
    // The manager no longer refers to this object, so it stays on although its mission has
    // started.
    EXPECT_TRUE(city.disables[4]->activeSelf());
    EXPECT_TRUE(log::warnings().empty()) << log::warnings().front();
}

TEST_F(GameManagerTest, AcceptingMissionTwoWithoutCheckpointsStillStartsIt) {
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 2);
    CustomGameManager& m = wakeCity();
    // Cleared on mission 2's own giver after waking, so the button finds an empty list where it
    // would take the first checkpoint as the pointer's target.
    city.givers[2]->getComponent<MissionPoint>()->levelCheckPoints.clear();
    log::clearWarnings();
    m.AcceptButton();
    EXPECT_TRUE(m.isMissionStart);
    EXPECT_TRUE(city.starts[2]->activeSelf());
    EXPECT_FALSE(city.pointer->canShowTarget);
    // Unlike an absent object to disable, a mission without checkpoints is worth exactly one
    // warning. The mission goes ahead all the same, just without a pointer.
    EXPECT_EQ(log::warnings().size(), 1u);
}

} // namespace
} // namespace vyr::test
