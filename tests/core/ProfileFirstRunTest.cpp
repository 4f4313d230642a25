// A fresh profile gets its first-run values from the two configuration components the first
// scene holds; later copies of them (another scene holding one) change nothing that was earned.

#include "core/ProfileFixture.h"

#include "platform/prefs/Prefs.h"

#include <cctype>
#include <iterator>

namespace vyr::test {
namespace {

// A key exactly as the profile stores it, prefix included, with the type and value it should hold.
struct FirstRunValue {
    const char* key;
    PrefValue expected;
};

// Sets the type along with the value, so an expected integer does not match a string stored under
// the same key.
PrefValue intValue(int v) {
    return {.type = PrefType::Int, .i = v};
}
PrefValue stringValue(const char* v) {
    return {.type = PrefType::String, .s = v};
}

// The complete set of first-run keys. firstRunWritesNothingElse compares the profile's key count
// with this table's size, so a new first-run key needs a row here as well.
const FirstRunValue firstRunValues[] = {
    {.key = "firstt", .expected = intValue(1)},
    {.key = "vyr_character0", .expected = intValue(1)},
    {.key = "vyr_levelSlctd", .expected = intValue(0)},
    {.key = "vyr_cash", .expected = intValue(300)},
    {.key = "default", .expected = intValue(1)},
    {.key = "playerWeapon", .expected = intValue(0)},
    {.key = "Grenades", .expected = intValue(5)},
    {.key = "music", .expected = intValue(0)},
    {.key = "sound", .expected = intValue(0)},
    {.key = "Dollars", .expected = intValue(300)},
    {.key = "weaponType", .expected = stringValue("SideArms")},
    {.key = "isManualShoot", .expected = stringValue("YES")},
    {.key = "selectedLevel", .expected = intValue(1)},
};

class FreshProfileAfterFirstWake : public ProfileTest,
                                   public testing::WithParamInterface<FirstRunValue> {};

// Walks the stored entries instead of calling a getter. Several expected values are 0, and a
// getter returns 0 for a missing key too, so it could not show that the key was really written.
TEST_P(FreshProfileAfterFirstWake, holdsTheFirstRunValue) {
    spawnConfiguration();
    const FirstRunValue& c = GetParam();
    PrefValue stored;
    bool found = false;
    prefs.forEach([&](const std::string& key, const PrefValue& v) {
        if (key == c.key) {
            stored = v;
            found = true;
        }
    });
    ASSERT_TRUE(found) << c.key << " was not written";
    EXPECT_EQ(stored, c.expected) << c.key;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, FreshProfileAfterFirstWake, testing::ValuesIn(firstRunValues),
                         [](const auto& info) {
                             // Test names allow few characters, so anything other than a letter or
                             // digit becomes an underscore. The cast matters because isalnum is
                             // undefined for negative char values.
                             std::string name = info.param.key;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The parameterised test proves each listed key is present; an equal count then proves there are
// no others.
TEST_F(ProfileTest, firstRunWritesNothingElse) {
    spawnConfiguration();
    int keys = 0;
    prefs.forEach([&](const std::string&, const PrefValue&) { ++keys; });
    EXPECT_EQ(keys, int(std::size(firstRunValues)));
}

// A plain read of the key gives 0 and stores nothing. getTotalCash is what creates the wallet,
// writing 600 on its first call, so asking for the balance changes the profile.
TEST_F(ProfileTest, walletIsAbsentUntilItIsFirstAskedFor) {
    spawnConfiguration();
    EXPECT_EQ(GameProfile::getInt("TotalCash"), 0);
    EXPECT_FALSE(prefs.hasKey("TotalCash"));
    EXPECT_EQ(EventHandlers::getTotalCash(), 600);
    EXPECT_EQ(prefs.getInt("TotalCash"), 600);
}

TEST_F(ProfileTest, laterWakeOfTheConfigurationAddsNoCashAndKeepsChoices) {
    spawnConfiguration();
    GameConfiguration::AddCash(50);
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel, 4);
    GameConfigurationLoot::SetIntegerGameKeyValue(GameConfigurationLoot::gameCashKey, 20);
    GameConfigurationLoot::SetIntegerGameKeyValue(GameConfigurationLoot::grenadeAmo, 1);

    spawnConfiguration("Configuration (later scene)");
    frames(1);

    EXPECT_EQ(prefs.getInt("vyr_cash"), 350);
    EXPECT_EQ(prefs.getInt("vyr_levelSlctd"), 4);
    EXPECT_EQ(prefs.getInt("Dollars"), 20);
    EXPECT_EQ(prefs.getInt("Grenades"), 1);
}

TEST_F(ProfileTest, firstLootObjectHoldsTheInstanceAndSurvivesSceneLoads) {
    GameObject& first = spawnConfiguration();
    EXPECT_TRUE(GameConfigurationLoot::instance.holds(first.getComponent<GameConfiguration>()));
    // A root kept across loads is what dontDestroyOnLoad leaves behind; a later load must not
    // end it.
    world.unloadSceneObjects();
    frames(1);
    EXPECT_NE(world.findByName("Configuration"), nullptr);
}

TEST_F(ProfileTest, secondLootObjectIsDestroyedYetStillRunsItsWake) {
    GameObject& first = spawnConfiguration();
    GameConfigurationLoot::SetIntegerGameKeyValue(GameConfigurationLoot::selectedLevelKey, 7);
    prefs.deleteKey("isManualShoot");

    spawnConfiguration("Duplicate");
    frames(1);

    EXPECT_EQ(world.findByName("Duplicate"), nullptr);
    EXPECT_TRUE(GameConfigurationLoot::instance.holds(first.getComponent<GameConfiguration>()));
    EXPECT_EQ(prefs.getString("isManualShoot"), "YES");
    EXPECT_EQ(prefs.getInt("selectedLevel"), 1);
}

TEST_F(ProfileTest, lootObjectWithoutConfigurationLeavesTheInstanceToTheNextOne) {
    GameObject& lonely = world.createObject("Loot only");
    lonely.addComponent<GameConfigurationLoot>();
    EXPECT_TRUE(GameConfigurationLoot::instance.empty());

    GameObject& full = spawnConfiguration();
    frames(1);
    EXPECT_TRUE(GameConfigurationLoot::instance.holds(full.getComponent<GameConfiguration>()));
    EXPECT_NE(world.findByName("Configuration"), nullptr);
}

TEST_F(ProfileTest, instanceEmptiesWhenItsObjectIsDestroyed) {
    GameObject& first = spawnConfiguration();
    world.destroy(first);
    frames(1);
    EXPECT_TRUE(GameConfigurationLoot::instance.empty());

    GameObject& next = spawnConfiguration("Next");
    frames(1);
    EXPECT_TRUE(GameConfigurationLoot::instance.holds(next.getComponent<GameConfiguration>()));
}

} // namespace
} // namespace vyr::test
