// The city scene waking: which mode groups are on, which mission is played and where the player
// starts, and what the first frame shows (the mission giver or the tutorial's next step).

#include "core/GameManagerTestSupport.h"

#include "core/GameConfiguration.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace vyr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One profile state and the mission it should lead to. Mission numbers count from 0.
struct ChoiceCase {
    const char* name;
    int next;      // game key "Next"
    int nextLevel; // game key "N_Level"
    int selected;  // game key "levelSlctd"
    int expected;  // the mission played
};

// N_Level and levelSlctd differ wherever the choice between them matters, so reading the wrong key
// gives the wrong mission. The row with 8 marks the upper edge: it is the last index and must not
// be swapped for a random one.
const ChoiceCase choiceCases[] = {
    {.name = "NextSetPlaysTheNextLevel", .next = 1, .nextLevel = 4, .selected = 7, .expected = 4},
    {.name = "NextUnsetPlaysTheSelectedLevel",
     .next = 0,
     .nextLevel = 4,
     .selected = 7,
     .expected = 7},
    {.name = "NextOtherThanOneCountsAsUnset",
     .next = 2,
     .nextLevel = 4,
     .selected = 3,
     .expected = 3},
    {.name = "TheLastMissionIsKept", .next = 0, .nextLevel = 0, .selected = 8, .expected = 8},
    {.name = "AFreshProfilePlaysTheFirstMission",
     .next = 0,
     .nextLevel = 0,
     .selected = 0,
     .expected = 0},
};

class MissionChoice : public GameManagerTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(MissionChoice, IsAnnouncedAndPutsThePlayerAtItsSpawnPoint) {
    const ChoiceCase& c = GetParam();
    setGameKey("Next", c.next);
    setGameKey("N_Level", c.nextLevel);
    setGameKey("levelSlctd", c.selected);
    wakeCity();

    EXPECT_EQ(CustomGameManager::currentMissionNumber, c.expected);
    EXPECT_THAT(events(), ElementsAre(fmt::format("lvlstart_{}", c.expected + 1)));
    EXPECT_TRUE(logged(fmt::format("CustomGameManager: mission {} chosen", c.expected)));
    const Vector3 spawn = city.spawns[size_t(c.expected)]->transform().position();
    EXPECT_EQ(city.player->transform().position(), spawn);
}

// The case name becomes part of the test's name, so it must be unique and made of characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(GameManager, MissionChoice, testing::ValuesIn(choiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Past the last mission the city plays a random one, drawn from the world's seeded generator.
TEST_F(GameManagerTest, ASelectedLevelPastTheLastIsReplacedByASeededRandomMission) {
    // A second generator with the same seed predicts the draw. This holds only while the mission
    // is the first number taken from the world's generator after seeding, and with the same
    // bounds; an earlier draw during the wake would shift the result.
    constexpr uint64_t seed = 20261223;
    world.random().seed(seed);
    Random same(seed);
    const int expected = same.range(0, CustomGameManager::missionCount);
    setGameKey("levelSlctd", 12);
    wakeCity();

    EXPECT_EQ(CustomGameManager::currentMissionNumber, expected);
    EXPECT_THAT(events(), ElementsAre(fmt::format("lvlstart_{}", expected + 1)));
    EXPECT_EQ(city.player->transform().position(),
              city.spawns[size_t(expected)]->transform().position());
}

// Uses bare managers instead of the city, because the mission is already chosen during release,
// with no frame needed. N_Level 9 is the first value past the last index, 8.
TEST_F(GameManagerTest, RandomMissionsStayWithinTheNineMissions) {
    setGameKey("Next", 1);
    setGameKey("N_Level", 9);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        world.random().seed(seed);
        // Starts out of range, so a manager that left the number alone would fail the checks
        // below.
        CustomGameManager::currentMissionNumber = 9;
        GameObject& o = world.createObject("Another", nullptr, false);
        o.addComponent<CustomGameManager>();
        world.release(o);
        EXPECT_GE(CustomGameManager::currentMissionNumber, 0);
        EXPECT_LE(CustomGameManager::currentMissionNumber, 8);
        // Removes this manager before the next seed, so each pass wakes one with no other alive.
        world.destroyImmediate(o);
    }
}

// A value for the "modeSlctd" key and the on or off state each of the three groups should end in.
struct ModeCase {
    const char* name;
    int mode;
    bool missionGroup; // modes[0]
    bool everyGroup;   // modes[1]
    bool freeGroup;    // modes[2]
};

// The second group is on in every mode, the first only in mode 0. The third is off for 0 and 1 and
// on for 2; the row with 5 checks that higher numbers behave like 2.
const ModeCase modeCases[] = {
    {.name = "MissionMode",
     .mode = 0,
     .missionGroup = true,
     .everyGroup = true,
     .freeGroup = false},
    {.name = "FreeModeOne",
     .mode = 1,
     .missionGroup = false,
     .everyGroup = true,
     .freeGroup = false},
    {.name = "FreeModeTwo",
     .mode = 2,
     .missionGroup = false,
     .everyGroup = true,
     .freeGroup = true},
    {.name = "AnyOtherFreeMode",
     .mode = 5,
     .missionGroup = false,
     .everyGroup = true,
     .freeGroup = true},
};

class Modes : public GameManagerTest, public testing::WithParamInterface<ModeCase> {};

// The selected level, 3, and the number left from before, 6, differ on purpose. Mission mode must
// replace 6 with 3, while free play must leave 6 in place, record no event and show neither giver
// nor arrow. Tutorial_Loop is set so that the tutorial does not take the place of the giver.
TEST_P(Modes, SwitchTheirGroupsAndOnlyMissionModeChoosesAMission) {
    const ModeCase& c = GetParam();
    setGameKey("modeSlctd", c.mode);
    setGameKey("levelSlctd", 3);
    setGameKey("Tutorial_Loop", 1);
    CustomGameManager::currentMissionNumber = 6;
    CustomGameManager& m = wakeCity([&](CustomGameManager&) {
        // Each group starts the other way round from where it should end.
        city.modes[0]->setActive(!c.missionGroup);
        city.modes[1]->setActive(!c.everyGroup);
        city.modes[2]->setActive(!c.freeGroup);
    });

    EXPECT_EQ(m.modeNum, c.mode);
    EXPECT_EQ(city.modes[0]->activeSelf(), c.missionGroup);
    EXPECT_EQ(city.modes[1]->activeSelf(), c.everyGroup);
    EXPECT_EQ(city.modes[2]->activeSelf(), c.freeGroup);
    if (c.mode == 0) {
        EXPECT_EQ(CustomGameManager::currentMissionNumber, 3);
        EXPECT_THAT(events(), ElementsAre("lvlstart_4"));
        EXPECT_TRUE(city.givers[3]->activeSelf());
    } else {
        EXPECT_EQ(CustomGameManager::currentMissionNumber, 6) << "free play keeps the number";
        EXPECT_THAT(events(), IsEmpty());
        // The player is created at the origin and no spawn point lies there, so this catches any
        // move.
        EXPECT_EQ(city.player->transform().position(), Vector3{}) << "the player was moved";
        EXPECT_FALSE(city.givers[6]->activeSelf());
        EXPECT_FALSE(city.pointerArrow->activeSelf());
    }
    EXPECT_TRUE(CustomGameManager::Instance.holds(&m));
}

INSTANTIATE_TEST_SUITE_P(GameManager, Modes, testing::ValuesIn(modeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With Tutorial_Loop at 1 the manager goes straight to the giver: it switches it on and aims the
// pointer at it, and the mission itself has not started yet.
TEST_F(GameManagerTest, AfterTheTutorialTheFirstFrameShowsTheMissionGiver) {
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 5);
    prefs.setInt("PlayMusics", 1);
    CustomGameManager& m = wakeCity();

    EXPECT_TRUE(city.givers[5]->activeSelf());
    EXPECT_EQ(city.pointer->target.get(), &city.givers[5]->transform());
    EXPECT_TRUE(city.pointer->canShowTarget);
    EXPECT_TRUE(city.pointerArrow->activeSelf());
    EXPECT_FALSE(city.tutorialPanel->activeSelf());
    EXPECT_FALSE(m.isMissionStart);
    EXPECT_FALSE(m.called);
    // The test never sets this key; the value is there once the city has woken.
    EXPECT_EQ(prefs.getFloat("MouseSensitivity"), 1.5f);
}

// Scene order decides whose Start runs first; the pointer's own Start takes its slot.
TEST_F(GameManagerTest, TheGiverIsPointedAtEvenBeforeThePointerHasStarted) {
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 5);
    // A disabled pointer does not run its Start, so its static instance stays empty. The assertion
    // confirms that condition before the test checks that the manager still reached the pointer.
    wakeCity([&](CustomGameManager&) { city.pointer->setEnabled(false); });
    ASSERT_TRUE(TargetLocator::instance.empty());
    EXPECT_EQ(city.pointer->target.get(), &city.givers[5]->transform());
    EXPECT_TRUE(city.pointerArrow->activeSelf());
}

// On an untouched profile Tutorial_Loop is unset, so the tutorial wins over the giver. Showing
// step 0 moves stepIndex on to 1, and the pointer aims at that step's target, the first spawn
// point.
TEST_F(GameManagerTest, DuringTheTutorialTheFirstFrameShowsItsNextStep) {
    wakeCity();

    EXPECT_TRUE(city.tutorialPanel->activeSelf());
    EXPECT_EQ(city.tutorial->stepMessageText->text, "message 0");
    EXPECT_EQ(city.tutorial->stepIndex, 1);
    EXPECT_EQ(city.pointer->target.get(), &city.spawns[0]->transform());
    EXPECT_FALSE(city.givers[0]->activeSelf());
}

TEST_F(GameManagerTest, MusicIsMutedExactlyWhenTheProfileTurnedItOff) {
    for (int playMusics : {0, 1}) {
        prefs.setInt("PlayMusics", playMusics);
        GameObject& music = world.createObject("Music");
        auto* source = music.addComponent<AudioSource>();
        source->mute = playMusics != 0;
        GameObject& o = world.createObject("Manager", nullptr, false);
        o.addComponent<CustomGameManager>()->SoundManagerCustom = source;
        world.release(o);
        frames(1);
        EXPECT_EQ(source->mute, playMusics == 0) << "PlayMusics " << playMusics;
        world.destroyImmediate(o);
    }
}

TEST_F(GameManagerTest, TheBannerShowsThreeSecondsAfterTheSceneWakesAndAgainAtStart) {
    wakeCity();
    EXPECT_EQ(adsCalls("showBanner"), 1) << "Start shows it";
    seconds(2.9);
    EXPECT_EQ(adsCalls("showBanner"), 1);
    seconds(0.2);
    EXPECT_EQ(adsCalls("showBanner"), 2);
}

// A manager claims the slot when it wakes, and only if it is free. The second one is still alive
// when the first is destroyed but does not take over; the third, waking afterwards, does.
TEST_F(GameManagerTest, TheFirstLiveManagerKeepsTheInstanceSlot) {
    CustomGameManager& first = wakeCity();
    GameObject& o = world.createObject("Second", nullptr, false);
    auto* second = o.addComponent<CustomGameManager>();
    world.release(o);
    EXPECT_TRUE(CustomGameManager::Instance.holds(&first));

    world.destroyImmediate(*city.manager);
    GameObject& t = world.createObject("Third", nullptr, false);
    auto* third = t.addComponent<CustomGameManager>();
    world.release(t);
    EXPECT_TRUE(CustomGameManager::Instance.holds(third)) << "a destroyed holder leaves it empty";
    (void)second;
}

// The zero scale has to be set before the wake, since it stands for a scene left while paused.
TEST_F(GameManagerTest, WakingRestoresTheTimeScaleThePauseLeftBehind) {
    world.time().setTimeScale(0);
    wakeCity();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

} // namespace
} // namespace vyr::test
