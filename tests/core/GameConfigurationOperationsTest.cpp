// What buttons and the console can call on the profile components by name, and the menu
// buttons' click sound, which follows the loot sound key.

#include "core/ProfileFixture.h"

#include "game/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/TypeRegistry.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace vyr::test {
namespace {

// The helpers set the kind together with the matching field, since an argument holds a separate
// field for each kind and the kind tells which one counts.
OpArg intArg(int i) {
    OpArg a;
    a.kind = ArgKind::Int;
    a.i = i;
    return a;
}
OpArg floatArg(float f) {
    OpArg a;
    a.kind = ArgKind::Float;
    a.f = f;
    return a;
}
OpArg stringArg(std::string s) {
    OpArg a;
    a.kind = ArgKind::String;
    a.s = std::move(s);
    return a;
}

class OperationsTest : public ProfileTest {
protected:
    // The operations are looked up in the global registry, so the types have to be registered
    // before the first call.
    void SetUp() override { registerGameTypes(); }

    // Calls a registered operation the way a button binding or the console does.
    void call(Component& target, const char* typeName, const char* opName, OpArg arg = {}) {
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        ASSERT_NE(type, nullptr) << typeName;
        const OperationInfo* op = type->findOperation(opName);
        ASSERT_NE(op, nullptr) << typeName << "." << opName;
        op->call(target, arg);
    }

    // The clip and the play-on-awake flag are set before the object is released, so waking it
    // makes no sound and a playing source can only come from the operation under test.
    AudioSource& spawnButtonClick() {
        GameObject& o = world.createObject("ButtonClick", nullptr, false);
        auto* source = o.addComponent<AudioSource>();
        source->clip = AudioClip::tone("click", 880, 0.2f);
        source->playOnAwake = false;
        world.release(o);
        return *source;
    }

    AudioSystem audio{world, false};
};

TEST_F(OperationsTest, cashAndStatisticsCanBeChangedByName) {
    GameObject& o = spawnConfiguration();
    auto* events = o.addComponent<EventHandlers>();

    call(*o.getComponent<GameConfiguration>(), "GameConfiguration", "AddCash", intArg(40));
    call(*events, "EventHandlers", "updateCash", intArg(-100));
    call(*events, "EventHandlers", "updatePlayer", stringArg("Rook"));
    call(*events, "EventHandlers", "UpdateGameTime", floatArg(3.0f));
    call(*events, "EventHandlers", "UpdateCivilianKills", intArg(2));
    call(*events, "EventHandlers", "UpdateGangsterKills", intArg(5));

    // The two amounts live under separate keys. The configuration's cash ends at 340 after adding
    // 40, so it began at 300, while the wallet goes from 600 to 500.
    EXPECT_EQ(prefs.getInt("vyr_cash"), 340);
    EXPECT_EQ(prefs.getInt("TotalCash"), 500);
    EXPECT_EQ(prefs.getString("SelectedPlayer"), "Rook");
    EXPECT_FLOAT_EQ(prefs.getFloat("GameTime"), 3.0f);
    EXPECT_EQ(prefs.getInt("Kills_Civilians"), 2);
    EXPECT_EQ(prefs.getInt("Kills_Gangster"), 5);
}

// The click object is present and ready to play, so silence shows that the operation itself does
// nothing and not that its sound was missing.
TEST_F(OperationsTest, theGameConfigurationClickSoundDoesNothing) {
    AudioSource& click = spawnButtonClick();
    GameObject& o = spawnConfiguration();
    call(*o.getComponent<GameConfiguration>(), "GameConfiguration", "PlayButtonSound");
    EXPECT_FALSE(click.isPlaying());
}

TEST_F(OperationsTest, theLootClickSoundPlaysWhileTheLootSoundIsOn) {
    AudioSource& click = spawnButtonClick();
    GameObject& o = spawnConfiguration();
    auto& loot = *o.getComponent<GameConfigurationLoot>();

    // Sets the other class's sound key to 1, the value that silences the click under the loot key.
    // The sound still plays, so the two settings are independent.
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSoundKey, 1);
    call(loot, "GameConfigurationLoot", "PlayButtonSound");
    EXPECT_TRUE(click.isPlaying()) << "the game key \"sound\" is not the loot key";

    // Without this the source could still be playing from the first call, and the check for
    // silence below would fail.
    click.stop();
    // For the loot key 1 means muted; with the key untouched the click was heard above.
    GameConfigurationLoot::SetIntegerGameKeyValue(GameConfigurationLoot::gameSoundKey, 1);
    call(loot, "GameConfigurationLoot", "PlayButtonSound");
    EXPECT_FALSE(click.isPlaying());
}

TEST_F(OperationsTest, aMissingClickObjectIsSkippedWithOneWarningPerCause) {
    spawnConfiguration();
    LogCapture logs;
    for (int i = 0; i < 2; ++i) {
        GameConfigurationLoot::PlayButtonSound();
        GameConfigurationLoot::ActivateDeactivateObject(nullptr, true);
    }
    // A click object without a sound is as good as none.
    world.createObject("ButtonClick");
    GameConfigurationLoot::PlayButtonSound();

    const std::vector<std::string> warnings = logs.warnings();
    ASSERT_EQ(warnings.size(), 2u) << "each cause is told once, not on every click";
    EXPECT_THAT(warnings[0], testing::HasSubstr("\"ButtonClick\", button sound skipped"));
    EXPECT_THAT(warnings[1], testing::HasSubstr("no object to activate or deactivate, skipped"));
}

TEST_F(ProfileTest, objectsAreShownAndHiddenByTheLootHelper) {
    GameObject& panel = world.createObject("Panel");
    GameConfigurationLoot::ActivateDeactivateObject(&panel, false);
    EXPECT_FALSE(panel.activeSelf());
    GameConfigurationLoot::ActivateDeactivateObject(&panel, true);
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(ProfileTest, theSingletonIsFoundOnceAndKept) {
    // Asking before a configuration exists gives null, and that result must not be remembered,
    // since the next lookup has to find the object spawned afterwards.
    EXPECT_EQ(GameConfiguration::Instance(world), nullptr);
    GameObject& first = spawnConfiguration();
    // A second configuration does not take over: the instance stays the one on the first object.
    spawnConfiguration("Copy");
    EXPECT_EQ(GameConfiguration::Instance(world), first.getComponent<GameConfiguration>());
}

} // namespace
} // namespace vyr::test
