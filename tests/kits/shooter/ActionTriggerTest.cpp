/*
 * Places a trigger volume in a test world and checks that the HUD object it names is active only
 * while a character tagged Player is inside. The tests move characters in and out and read the
 * button's active flag.
 */
#include "kits/shooter/ShooterTestSupport.h"

#include "platform/kits/shooter/ActionTrigger.h"
#include "platform/physics/BoxCollider.h"

namespace vyr::test {
namespace {

class ActionTriggerTest : public ShooterTest {
protected:
    void SetUp() override {
        button = &world.createObject("Action Button");
        // Starts hidden, so finding it active later means the trigger showed it.
        button->setActive(false);
        GameObject& volume = world.createObject("Shop Door", nullptr, false);
        volume.transform().setPosition({0, 1, 10});
        auto* box = volume.addComponent<BoxCollider>();
        // Centred on z 10 and 4 m deep: a character placed at z 10 is inside, one at 0 or 20 is
        // well outside.
        box->size = {4, 2, 4};
        box->isTrigger = true;
        trigger = volume.addComponent<ActionTrigger>();
        trigger->hudObjectName = "Action Button";
        world.release(volume);
    }
    void place(GameObject& who, Vector3 feet) {
        who.transform().setPosition(feet);
        // Gives the world a few frames to notice that the character entered or left.
        frames(3);
    }
    GameObject* button = nullptr;
    ActionTrigger* trigger = nullptr;
};

TEST_F(ActionTriggerTest, TheNamedHudObjectShowsWhileThePlayerStandsInside) {
    GameObject& hero = character("Hero", {0, 0, 0});
    hero.setTag("Player");
    place(hero, {0, 0, 10});
    EXPECT_TRUE(button->activeSelf());
    place(hero, {0, 0, 20});
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ActionTriggerTest, OthersDoNotShowIt) {
    GameObject& walker = character("Walker", {0, 0, 0});
    walker.setTag("Human");
    place(walker, {0, 0, 10});
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ActionTriggerTest, AVolumeSwitchedOffWithThePlayerInsideHidesIt) {
    GameObject& hero = character("Hero", {0, 0, 0});
    hero.setTag("Player");
    place(hero, {0, 0, 10});
    ASSERT_TRUE(button->activeSelf());
    // No frame runs before the check, so the button has to be hidden by the deactivation itself.
    trigger->gameObject().setActive(false);
    EXPECT_FALSE(button->activeSelf());
}

} // namespace
} // namespace vyr::test
