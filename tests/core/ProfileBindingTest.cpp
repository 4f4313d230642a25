// Which profile the game's static helpers reach: the bound world's, with nested bindings giving
// the previous one back; with none (or no profile service) the game runs on defaults, warned
// once; and a profile file keeps what the game wrote after it closes.

#include "core/ProfileFixture.h"

#include "platform/prefs/SqlitePrefs.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace vyr::test {
namespace {

// Several reads and writes hit the missing profile but share one warning, and the button sound
// adds its own, which makes two. LogCapture must exist before the first call to see them.
TEST(ProfileUnbound, readsGiveDefaultsAndWritesAreDroppedWithOneWarning) {
    LogCapture logs;
    // Stops the test if a binding from elsewhere is still in force, as the checks below would then
    // mean nothing.
    ASSERT_EQ(GameProfile::world(), nullptr);
    EXPECT_EQ(GameProfile::prefs(), nullptr);

    EventHandlers::updateCash(100);
    GameConfiguration::AddCash(300);
    GameConfigurationLoot::SetVariableIntegerGameKeyValue("Grenades", 3);
    // The opening balance of 600 that a bound profile gets is not handed out here, because there
    // is nowhere to store it.
    EXPECT_EQ(EventHandlers::getTotalCash(), 0);
    EXPECT_EQ(GameProfile::getFloat("GameTime", 2.5f), 2.5f);
    EXPECT_EQ(GameConfiguration::GetStringPrefsValue("motto"), "null");
    EXPECT_FALSE(GameProfile::hasKey("TotalCash"));
    GameConfigurationLoot::PlayButtonSound();

    EXPECT_EQ(logs.warnings().size(), 2u) << "one for the missing profile, one for the button";
}

TEST(ProfileUnbound, aWorldWithoutAProfileServiceIsHarmlessToo) {
    LogCapture logs;
    World world;
    GameProfile::Binding binding(world);
    EXPECT_EQ(GameProfile::world(), &world);
    EXPECT_EQ(GameProfile::prefs(), nullptr);

    GameConfiguration::SetIntegerGameKeyValue("Next", 1);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("Next"), 0);
    GameObject& o = world.createObject("Configuration");
    o.addComponent<GameConfiguration>();
    o.addComponent<GameConfigurationLoot>();
    world.frame(1.0 / 60);

    EXPECT_EQ(logs.warnings().size(), 1u);
}

// The inner scope ends the nested binding, which restores the fixture's world.
TEST_F(ProfileTest, nestedBindingsGiveThePreviousWorldBack) {
    World inner;
    MemoryPrefs innerPrefs;
    inner.services().set<Prefs>(&innerPrefs);
    {
        GameProfile::Binding nested(inner);
        EXPECT_EQ(GameProfile::world(), &inner);
        EventHandlers::updateCash(1);
    }
    EXPECT_EQ(GameProfile::world(), &world);
    // The first update opens the wallet at 600 and then adds 1. The outer profile stays without
    // the key, so nothing leaked across.
    EXPECT_EQ(innerPrefs.getInt("TotalCash"), 601);
    EXPECT_FALSE(prefs.hasKey("TotalCash"));
}

// Writes through one open profile, closes it, then reads the same file through a second one. This
// shows the values came from disk and not from memory.
TEST(ProfileFile, keepsWhatTheGameWroteAfterItCloses) {
    ScratchDir dir;
    const std::filesystem::path file = dir.path() / "profile.db";
    {
        // Declared first in this scope, so it is destroyed last, after the binding and the world
        // that point to it. The scope's end closes the file before it is reopened.
        auto stored = SqlitePrefs::open(file);
        ASSERT_NE(stored, nullptr);
        World world;
        world.services().set<Prefs>(stored.get());
        GameProfile::Binding binding(world);
        GameObject& o = world.createObject("Configuration");
        o.addComponent<GameConfiguration>();
        o.addComponent<GameConfigurationLoot>();
        EventHandlers::updateCash(-200);
        EventHandlers::UpdateGameTime(61.5f);
        EventHandlers::updatePlayer("Rook");
        GameConfiguration::AddCash(25);
    }

    auto reopened = SqlitePrefs::open(file);
    ASSERT_NE(reopened, nullptr);
    // The wallet opens at 600 and loses 200. In the same way vyr_cash below starts from the
    // first-run 300 and gains 25.
    EXPECT_EQ(reopened->getInt("TotalCash"), 400);
    EXPECT_FLOAT_EQ(reopened->getFloat("GameTime"), 61.5f);
    EXPECT_EQ(reopened->getString("SelectedPlayer"), "Rook");
    EXPECT_EQ(reopened->getInt("vyr_cash"), 325);
    EXPECT_EQ(reopened->getInt("firstt"), 1);
    EXPECT_EQ(reopened->getString("weaponType"), "SideArms");

    // The next start of the game finds the guard set and pays nothing again.
    World world;
    // Repeats the startup steps against the stored profile, where "firstt" is already 1. The cash
    // must stay at 325 and Dollars at 300.
    world.services().set<Prefs>(reopened.get());
    GameProfile::Binding binding(world);
    GameObject& o = world.createObject("Configuration");
    o.addComponent<GameConfiguration>();
    o.addComponent<GameConfigurationLoot>();
    EXPECT_EQ(reopened->getInt("vyr_cash"), 325);
    EXPECT_EQ(reopened->getInt("Dollars"), 300);
}

} // namespace
} // namespace vyr::test
