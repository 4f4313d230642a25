#include "missions/MissionTestSupport.h"

#include "missions/TestDestroy.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/physics/BoxCollider.h"

#include <memory>

namespace vyr::test {
namespace {

class EnemyBaseTest : public MissionObjectsTest {
protected:
    void SetUp() override {
        manager(1);
        base = &world.createObject("Enemy Base", nullptr, false);
        base->setTag("EnemyBase");
        // With a depth of 4 the box reaches from z = 19 to z = 23, straight ahead of the shell
        // that one test fires from (0, 1, 0) along z.
        base->transform().setPosition({0, 1, 21});
        base->addComponent<BoxCollider>()->size = {4, 2, 4};
        source = base->addComponent<AudioSource>();
        // Keeps the source quiet at the start, so a sound heard in a test comes from the
        // destruction.
        source->playOnAwake = false;
        destroy = base->addComponent<TestDestroy>();
        wreck = &world.createObject("Wreck");
        wreck->setActive(false);
        destroy->destroyBuilding = wreck;
        // Released last, when the collider, the sound source and the wreck are all in place.
        world.release(*base);
    }

    GameObject* base = nullptr;
    GameObject* wreck = nullptr;
    AudioSource* source = nullptr;
    TestDestroy* destroy = nullptr;
};

// The two settings are independent, so the table runs all four combinations.
struct BaseCase {
    const char* name;
    bool isFinal;
    bool hasNext;
};

const BaseCase baseCases[] = {
    {.name = "AnInnerBaseWakesTheNextOne", .isFinal = false, .hasNext = true},
    {.name = "ALoneInnerBaseOnlyFalls", .isFinal = false, .hasNext = false},
    {.name = "TheFinalBaseCompletesTheMission", .isFinal = true, .hasNext = false},
    {.name = "AFinalBaseWithANextOneDoesBoth", .isFinal = true, .hasNext = true},
};

class EnemyBaseCaseTest : public EnemyBaseTest, public testing::WithParamInterface<BaseCase> {};

TEST_P(EnemyBaseCaseTest, TheBaseMakesWayForItsWreck) {
    const BaseCase& c = GetParam();
    destroy->isFinal = c.isFinal;
    // The next base exists in every case but is linked only where the row asks for it. Without the
    // link it must stay inactive, which shows that a base is not woken just for being there.
    GameObject& next = world.createObject("Next Base");
    next.setActive(false);
    if (c.hasNext)
        destroy->nextTarget = &next;

    destroy->destroyEnemyBase();
    EXPECT_FALSE(base->activeSelf());
    EXPECT_TRUE(wreck->activeSelf());
    EXPECT_EQ(next.activeSelf(), c.hasNext);

    // Three seconds plus two make five, and the checks sit at 4.9 and 5.1. A base that isn't final
    // must still show no success screen at 5.1, and the level key must stay at 0.
    seconds(4.9f);
    EXPECT_FALSE(congratulationScreen->activeSelf()) << "3 s, then the 2 s completion wait";
    seconds(0.2f);
    EXPECT_EQ(congratulationScreen->activeSelf(), c.isFinal);
    EXPECT_EQ(gameKey("N_Level"), c.isFinal ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bases, EnemyBaseCaseTest, testing::ValuesIn(baseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The one test in which the base is not told to fall: the hit has to find the tag and start the
// same destruction.
TEST_F(EnemyBaseTest, AShotTaggedEnemyBaseBringsItDown) {
    GameObject& shell = world.createObject("Shell", nullptr, false);
    shell.transform().setPosition({0, 1, 0});
    auto* projectile = shell.addComponent<ProjectileControl>();
    projectile->maxDamage = 100;
    world.release(shell);
    projectile->launch({0, 0, 100});
    seconds(0.5f);
    EXPECT_FALSE(base->activeSelf());
    EXPECT_TRUE(wreck->activeSelf());
}

TEST_F(EnemyBaseTest, ARandomDeathSoundPlaysOnWhereTheBaseStood) {
    AudioSystem audio(world, false);
    const AudioClipPtr boom = AudioClip::tone("boom", 110, 1.0f);
    const AudioClipPtr crash = AudioClip::tone("crash", 220, 1.0f);
    destroy->deathSoundClips = {boom, crash};
    destroy->destroyEnemyBase();
    EXPECT_TRUE(source->clip == boom || source->clip == crash);
    frames(1);
    GameObject* voice = world.findByName("Enemy Base Death Sound");
    ASSERT_NE(voice, nullptr);
    auto* voiceSource = voice->getComponent<AudioSource>();
    ASSERT_NE(voiceSource, nullptr);
    EXPECT_TRUE(voiceSource->isPlaying()) << "the inactive base's own source fell silent";
    EXPECT_EQ(voiceSource->clip, source->clip);
    EXPECT_TRUE(near(voice->transform().position(), base->transform().position()));
    seconds(1.1f);
    EXPECT_EQ(world.findByName("Enemy Base Death Sound"), nullptr) << "gone once it has played";
}

// The fixture sets no clips, and the wreck is taken away here. Both are optional: the base still
// goes inactive, and no voice object is made for a sound that doesn't exist.
TEST_F(EnemyBaseTest, WithoutClipsOrWreckTheBaseStillFalls) {
    destroy->destroyBuilding = nullptr;
    destroy->destroyEnemyBase();
    EXPECT_FALSE(base->activeSelf());
    EXPECT_EQ(world.findByName("Enemy Base Death Sound"), nullptr);
}

} // namespace
} // namespace vyr::test
