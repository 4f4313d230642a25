// The money a dead pedestrian leaves: the player walks into it for 40 of city cash, once, and
// the HUD's cash counter follows; anyone else walks through it and leaves it lying.

#include "combat/MoneyCollect.h"
#include "combat/PeopleTestSupport.h"
#include "core/GameConfiguration.h"
#include "core/GameplayHud.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::test {
namespace {

class CashCounter final : public GameplayHud {
public:
    void setFailureDetails(std::string_view) override {}
    void UpdateCollectedCash(int value) override { shown.push_back(value); }
    std::vector<int> shown;
};

class MoneyTest : public PeopleTest {
protected:
    // A walker with the given tag, a capsule like the player's, standing at x.
    GameObject& walker(const std::string& tag, float x) {
        GameObject& o = world.createObject(tag + " Walker", nullptr, false);
        o.setTag(tag);
        o.transform().setPosition({x, 0, 0});
        auto* capsule = o.addComponent<CharacterController>();
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        world.release(o);
        return o;
    }
    void walkTo(GameObject& o, float x) {
        o.getComponent<CharacterController>()->move({x - o.transform().position().x, 0, 0});
        steps(2);
    }
    static int cash() {
        return GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameCashKey);
    }
};

TEST_F(MoneyTest, ThePlayerTakesFortyOnceAndTheCounterShowsTheNewCash) {
    CashCounter hud;
    world.services().set<GameplayHud>(&hud);
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameCashKey, 300);
    GameObject* money = place("MoneyPickup", {0, 0, 0});
    ASSERT_NE(money, nullptr);
    GameObject& player = walker("Player", -4);
    steps(2);
    walkTo(player, 0);
    EXPECT_EQ(cash(), 340);
    EXPECT_EQ(hud.shown, std::vector<int>{340});
    EXPECT_FALSE(money->activeSelf()) << "the note is taken away";

    walkTo(player, -4);
    walkTo(player, 0);
    EXPECT_EQ(cash(), 340) << "one note pays once";
    world.services().set<GameplayHud>(nullptr);
}

TEST_F(MoneyTest, WithoutAHudTheCashStillGrows) {
    place("MoneyPickup", {0, 0, 0});
    GameObject& player = walker("Player", -4);
    steps(2);
    walkTo(player, 0);
    EXPECT_EQ(cash(), 40);
}

TEST_F(MoneyTest, OthersLeaveItLying) {
    GameObject* money = place("MoneyPickup", {0, 0, 0});
    ASSERT_NE(money, nullptr);
    for (const char* tag : {"Human", "Untagged", "Ignore Ragdoll"}) {
        GameObject& other = walker(tag, -4);
        steps(2);
        walkTo(other, 0);
        walkTo(other, 4);
    }
    EXPECT_TRUE(money->activeSelf());
    EXPECT_EQ(cash(), 0);
}

TEST_F(MoneyTest, AFistKillLeavesMoneyThePlayerPicksUp) {
    GameObject& body = standingPedestrian({0, 0, 0}).gameObject();
    blow(fist(150), body);
    ASSERT_EQ(named("MoneyPickup").size(), 1u);
    GameObject& player = walker("Player", -6);
    steps(2);
    walkTo(player, -3);
    EXPECT_EQ(cash(), 40);
    EXPECT_TRUE(named("MoneyPickup").empty());
}

TEST_F(MoneyTest, TheNoteSpins) {
    GameObject* money = place("MoneyPickup", {0, 0, 0});
    ASSERT_NE(money, nullptr);
    const Vector3 facing = money->transform().forward();
    seconds(0.5);
    const float turned = Vector3::angle(facing, money->transform().forward());
    EXPECT_NEAR(turned, MoneyCollect::spinSpeed * 0.5f, 2);
}

} // namespace
} // namespace vyr::test
