// The wallet, the selected player, the play time and the kill counts: what each update stores
// and what the screens listening to the game's events receive.

#include "core/ProfileFixture.h"

#include "platform/engine/Log.h"
#include "support/LogCapture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace vyr::test {
namespace {

struct WalletCase {
    const char* name;
    // The marker is needed because 0 is a valid stored amount, different from having no key at
    // all.
    int wallet; // stored before the update; -1 for a wallet never touched
    int change;
    int expected;
};

// The total is kept between 0 and the largest int. The two extreme rows guard the arithmetic: 100
// plus the largest int does not fit an int, so the sum has to be bounded without overflowing
// first.
const WalletCase walletCases[] = {
    {.name = "aRewardAddsToTheWallet", .wallet = 100, .change = 250, .expected = 350},
    {.name = "aPriceComesOffTheWallet", .wallet = 100, .change = -40, .expected = 60},
    {.name = "aFineLargerThanTheWalletEmptiesIt", .wallet = 100, .change = -500, .expected = 0},
    {.name = "anUntouchedWalletStartsAt600", .wallet = -1, .change = 50, .expected = 650},
    {.name = "aHugeRewardStopsAtTheLargestAmount",
     .wallet = 100,
     .change = std::numeric_limits<int>::max(),
     .expected = std::numeric_limits<int>::max()},
    {.name = "aHugeFineEmptiesTheWallet",
     .wallet = 100,
     .change = std::numeric_limits<int>::min(),
     .expected = 0},
};

// The parameter is added here rather than in ProfileTest, so the plain tests of that fixture stay
// free of it.
class WalletUpdate : public ProfileTest, public testing::WithParamInterface<WalletCase> {};

TEST_P(WalletUpdate, storesTheBoundedTotalAndAnnouncesIt) {
    const WalletCase& c = GetParam();
    // For -1 the key stays absent, so the update has to begin from the starting amount: 600 + 50 =
    // 650.
    if (c.wallet >= 0)
        prefs.setInt("TotalCash", c.wallet);
    std::vector<int> announced;
    EventHandlers::OnCashUpdated().subscribe([&](int total) { announced.push_back(total); });

    EventHandlers::updateCash(c.change);

    EXPECT_EQ(prefs.getInt("TotalCash"), c.expected);
    // Comparing the whole list also proves that the update announced its total exactly once.
    EXPECT_EQ(announced, std::vector<int>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(Wallet, WalletUpdate, testing::ValuesIn(walletCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading has a side effect for the numbers: a missing key is written with its starting value. The
// selected player is the exception, where the getter returns an empty name and leaves the key
// absent.
TEST_F(ProfileTest, gettersCreateTheirKeysWithTheirStartingValues) {
    EXPECT_EQ(EventHandlers::getTotalCash(), 600);
    EXPECT_FLOAT_EQ(EventHandlers::getGameTime(), 0.0f);
    EXPECT_EQ(EventHandlers::getCiviliansKills(), 0);
    EXPECT_EQ(EventHandlers::getGangsterKills(), 0);
    EXPECT_EQ(EventHandlers::getPlayerSelected(), "");

    EXPECT_EQ(prefs.getInt("TotalCash"), 600);
    EXPECT_TRUE(prefs.hasKey("GameTime"));
    EXPECT_TRUE(prefs.hasKey("Kills_Civilians"));
    EXPECT_TRUE(prefs.hasKey("Kills_Gangster"));
    EXPECT_FALSE(prefs.hasKey("SelectedPlayer"));
}

TEST_F(ProfileTest, gettersKeepWhatIsStored) {
    // An empty wallet must stay empty; a getter that took 0 for a missing value would hand out 600
    // again.
    prefs.setInt("TotalCash", 0);
    prefs.setFloat("GameTime", 12.5f);
    prefs.setInt("Kills_Gangster", 9);
    EXPECT_EQ(EventHandlers::getTotalCash(), 0);
    EXPECT_FLOAT_EQ(EventHandlers::getGameTime(), 12.5f);
    EXPECT_EQ(EventHandlers::getGangsterKills(), 9);
}

// Each event, raised by its update, carries the stored total rather than the change.
TEST_F(ProfileTest, everyEventCarriesTheStoredTotal) {
    std::vector<float> times;
    std::vector<int> civilians;
    std::vector<int> gangsters;
    std::vector<std::string> players;
    EventHandlers::OnGameTimeUpdated().subscribe([&](float t) { times.push_back(t); });
    EventHandlers::OnKillsUpdatedCivilians().subscribe([&](int n) { civilians.push_back(n); });
    EventHandlers::OnKillsUpdatedGangster().subscribe([&](int n) { gangsters.push_back(n); });
    EventHandlers::OnPlayerChanged().subscribe(
        [&](const std::string& name) { players.push_back(name); });

    EventHandlers::UpdateGameTime(1.5f);
    EventHandlers::UpdateGameTime(2.0f);
    EventHandlers::UpdateCivilianKills(1);
    EventHandlers::UpdateCivilianKills(2);
    EventHandlers::UpdateGangsterKills(4);
    EventHandlers::updatePlayer("Rook");

    // The second update adds to the first, 1.5 + 2.0 = 3.5, so a listener that received the change
    // would show 2.0 here. The civilian kills go from 1 to 1 + 2 = 3 in the same way.
    EXPECT_EQ(times, (std::vector<float>{1.5f, 3.5f}));
    EXPECT_EQ(civilians, (std::vector<int>{1, 3}));
    EXPECT_EQ(gangsters, std::vector<int>{4});
    EXPECT_EQ(players, std::vector<std::string>{"Rook"});
    EXPECT_FLOAT_EQ(prefs.getFloat("GameTime"), 3.5f);
    EXPECT_EQ(prefs.getInt("Kills_Civilians"), 3);
    EXPECT_EQ(prefs.getString("SelectedPlayer"), "Rook");
}

// The statistics screen refreshes itself by updating with nothing.
TEST_F(ProfileTest, anUpdateWithNothingKeepsTheValueAndAnnouncesItAgain) {
    prefs.setInt("TotalCash", 80);
    prefs.setInt("Kills_Civilians", 2);
    std::vector<int> cash;
    std::vector<int> civilians;
    std::vector<float> times;
    EventHandlers::OnCashUpdated().subscribe([&](int total) { cash.push_back(total); });
    EventHandlers::OnKillsUpdatedCivilians().subscribe([&](int n) { civilians.push_back(n); });
    EventHandlers::OnGameTimeUpdated().subscribe([&](float t) { times.push_back(t); });

    EventHandlers::updateCash(0);
    EventHandlers::UpdateCivilianKills(0);
    EventHandlers::UpdateGameTime(0);

    EXPECT_EQ(cash, std::vector<int>{80});
    EXPECT_EQ(civilians, std::vector<int>{2});
    // No play time was stored beforehand, so the announced total is the starting value of 0.
    EXPECT_EQ(times, std::vector<float>{0.0f});
    EXPECT_EQ(prefs.getInt("TotalCash"), 80);
}

// With nobody listening the update only stores; the getters that read the total back (and
// create missing keys) are not needed for an announcement.
TEST_F(ProfileTest, updatesWithoutListenersOnlyStore) {
    // Nothing has created the wallet key yet, so this update begins from 600 and stores 600 - 100
    // = 500.
    EventHandlers::updateCash(-100);
    EventHandlers::UpdateGangsterKills(2);
    EXPECT_EQ(prefs.getInt("TotalCash"), 500);
    EXPECT_EQ(prefs.getInt("Kills_Gangster"), 2);

    int heard = 0;
    const SubscriptionId id = EventHandlers::OnCashUpdated().subscribe([&](int) { ++heard; });
    // The handler is gone before the next update, which still has to store 500 + 5 = 505.
    EventHandlers::OnCashUpdated().unsubscribe(id);
    EventHandlers::updateCash(5);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(prefs.getInt("TotalCash"), 505);
}

TEST_F(ProfileTest, aScreenUnsubscribingWhileItHearsTheEventDoesNotDisturbTheOthers) {
    std::vector<std::string> heard;
    // Captured by reference because the id is known only once subscribe has returned, after the
    // handler was built. It must outlive the updates below.
    SubscriptionId first = 0;
    first = EventHandlers::OnCashUpdated().subscribe([&](int total) {
        heard.push_back("first " + std::to_string(total));
        // Removes the handler that is running at this moment, so the event has to cope with its
        // list changing during a call.
        EventHandlers::OnCashUpdated().unsubscribe(first);
    });
    EventHandlers::OnCashUpdated().subscribe(
        [&](int total) { heard.push_back("second " + std::to_string(total)); });

    EventHandlers::updateCash(10);
    EventHandlers::updateCash(10);

    // The first update raises 600 to 610 and reaches both handlers in the order they subscribed.
    // The second raises it to 620 and reaches only the one that is left.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 610", "second 610", "second 620"}));
    EXPECT_EQ(EventHandlers::OnCashUpdated().subscriberCount(), 1u);
}

TEST_F(ProfileTest, aPlayTimeThatIsNotANumberIsRefusedAndTheTotalKept) {
    LogCapture captured;
    prefs.setFloat("GameTime", 40.0f);
    int heard = 0;
    EventHandlers::OnGameTimeUpdated().subscribe([&](float) { ++heard; });

    EventHandlers::UpdateGameTime(std::numeric_limits<float>::quiet_NaN());
    EventHandlers::UpdateGameTime(std::numeric_limits<float>::infinity());

    EXPECT_FLOAT_EQ(prefs.getFloat("GameTime"), 40.0f);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(captured.lines(log::Level::Error).size(), 2u);
}

} // namespace
} // namespace vyr::test
