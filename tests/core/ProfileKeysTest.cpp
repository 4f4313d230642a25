// How the game spells its keys and what its helpers store: game keys under the game name, loot
// keys as they stand, the "null" of a string never written, and the counters' bounds.

#include "core/ProfileFixture.h"

#include <limits>

namespace vyr::test {
namespace {

// The prefix is joined when a helper runs, so the two integer writers and readers follow gameName
// as it is at that moment: "Next" is stored as vyr_Next first and as alt_Next after the change.
TEST_F(ProfileTest, gameKeysCarryTheGameNameReadAtEachCall) {
    EXPECT_EQ(GameConfiguration::gameKey("cash"), "vyr_cash");
    GameConfiguration::SetIntegerGameKeyValue("Next", 1);
    EXPECT_EQ(prefs.getInt("vyr_Next"), 1);

    // gameName outlives the test, so it is put back before the checks. The last check reads
    // vyr_Next only because of that, and later tests in the same process would otherwise look
    // under alt_.
    const std::string saved = GameConfiguration::gameName;
    GameConfiguration::gameName = "alt";
    GameConfiguration::SetIntegerPrefsValue("Next", 2);
    const int underNewName = GameConfiguration::GetIntegerGameKeyValue("Next");
    GameConfiguration::gameName = saved;

    EXPECT_EQ(underNewName, 2);
    EXPECT_EQ(prefs.getInt("alt_Next"), 2);
    EXPECT_EQ(GameConfiguration::GetIntegerPrefsValue("Next"), 1);
}

// A value written straight to the profile under the full key is seen by both readers, and a key
// that is absent reads as 0.
TEST_F(ProfileTest, bothIntegerReadersReadTheSameGameKey) {
    prefs.setInt("vyr_modeSlctd", 3);
    EXPECT_EQ(GameConfiguration::GetIntegerPrefsValue(GameConfiguration::gameMode), 3);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameMode), 3);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("never written"), 0);
}

// "null" stands for an absent key only; a stored empty string comes back empty.
TEST_F(ProfileTest, stringsNeverWrittenReadAsTheWordNull) {
    EXPECT_EQ(GameConfiguration::GetStringPrefsValue("motto"), "null");
    EXPECT_EQ(GameConfigurationLoot::GetStringGameKeyValue("motto"), "null");

    GameConfiguration::SetStringPrefsValue("motto", "");
    // This write goes to plain motto while the one above went to vyr_motto, so neither overwrites
    // the other.
    GameConfigurationLoot::SetStringGameKeyValue("motto", "go");
    // The fallback "absent" tells a stored empty string from a missing key, which would return the
    // fallback.
    EXPECT_EQ(prefs.getString("vyr_motto", "absent"), "");
    EXPECT_EQ(GameConfiguration::GetStringPrefsValue("motto"), "");
    EXPECT_EQ(GameConfigurationLoot::GetStringGameKeyValue("motto"), "go");
}

TEST_F(ProfileTest, lootKeysAreStoredWithoutTheGamePrefix) {
    GameConfigurationLoot::SetFloatGameKeyValue(GameConfigurationLoot::sensitivityKey, 0.75f);
    EXPECT_FLOAT_EQ(prefs.getFloat("sensitivity"), 0.75f);
    EXPECT_FLOAT_EQ(GameConfigurationLoot::GetFloatGameKeyValue("sensitivity"), 0.75f);
    EXPECT_FLOAT_EQ(GameConfigurationLoot::GetFloatGameKeyValue("never written"), 0.0f);
    // Guards against a helper that writes both spellings, which the reads above would not notice.
    EXPECT_FALSE(prefs.hasKey("vyr_sensitivity"));
}

// The check runs in both directions: a game sound of 1 leaves the loot sound at 0, then a loot
// music of 1 leaves the game music at 0 and the game sound unchanged.
TEST_F(ProfileTest, gameSoundAndLootSoundAreDifferentKeys) {
    spawnConfiguration();
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSoundKey, 1);
    EXPECT_EQ(GameConfigurationLoot::GetIntegerGameKeyValue(GameConfigurationLoot::gameSoundKey),
              0);

    GameConfigurationLoot::SetIntegerGameKeyValue(GameConfigurationLoot::gameMusicKey, 1);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameMusicKey), 0);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSoundKey), 1);
}

// The absent key counts as 0, so the steps are 0 + 100 = 100, then 100 - 250 = -150. The loot
// counters below stop at zero instead.
TEST_F(ProfileTest, cityCashHasNoLowerBound) {
    GameConfiguration::AddCash(100);
    GameConfiguration::AddCash(-250);
    EXPECT_EQ(prefs.getInt("vyr_cash"), -150);
}

// Adding 300 to the largest int in plain int arithmetic would be signed overflow, which is
// undefined in C++; the total has to stay at the maximum.
TEST_F(ProfileTest, cityCashStopsAtTheLargestStoredValueInsteadOfWrapping) {
    GameConfiguration::AddCash(std::numeric_limits<int>::max());
    GameConfiguration::AddCash(300);
    EXPECT_EQ(prefs.getInt("vyr_cash"), std::numeric_limits<int>::max());
}

// One row: the count in the profile before the call, the change passed in and the count expected
// afterwards. The name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
struct VariableCase {
    const char* name;
    int stored;
    int added;
    int expected;
};

// The bound applies to the sum, not to the change: -5 + 2 = -3 is stored as 0 although 2 is a
// gain, and max - 1 + 10 is stored as max.
const VariableCase variableCases[] = {
    {.name = "aGiftAddsToTheCount", .stored = 4, .added = 3, .expected = 7},
    {.name = "aLossBelowZeroStoresZero", .stored = 4, .added = -10, .expected = 0},
    {.name = "aLossToExactlyZeroStoresZero", .stored = 4, .added = -4, .expected = 0},
    {.name = "aNegativeCountIsLiftedToZero", .stored = -5, .added = 2, .expected = 0},
    {.name = "aHugeGiftStopsAtTheLargestCount",
     .stored = std::numeric_limits<int>::max() - 1,
     .added = 10,
     .expected = std::numeric_limits<int>::max()},
};

class VariableIntegerUpdate : public ProfileTest,
                              public testing::WithParamInterface<VariableCase> {};

TEST_P(VariableIntegerUpdate, storesTheBoundedSum) {
    const VariableCase& c = GetParam();
    // Written directly to the profile, past the bounded helper, so a row can start from a negative
    // count.
    prefs.setInt("Grenades", c.stored);
    GameConfigurationLoot::SetVariableIntegerGameKeyValue("Grenades", c.added);
    EXPECT_EQ(prefs.getInt("Grenades"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, VariableIntegerUpdate, testing::ValuesIn(variableCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
