/*
 * Checks that a HUD label shows the message of the first listed object that is active, and an idle
 * message when none is. The fixture builds a small world with a dialog, an end trigger and a
 * label, then tests switch those objects on and off. A change shows only after the next frame, so
 * a frame runs before each check.
 */
#include "ui/MissionStateText.h"
#include "game/GameTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {
namespace {

class MissionStateTextTest : public testing::Test {
protected:
    MissionStateTextTest() {
        registerGameTypes();
        dialog = &world.createObject("Dialog");
        endTrigger = &world.createObject("End");
        GameObject& hud = world.createObject("HUD");
        label = hud.addComponent<Text>();
        state = hud.addComponent<MissionStateText>();
        state->text = Ref<Text>(label);
        state->idleMessage = "Walk to the marker";
        // List order is priority: the end trigger stands first, so its line wins while both
        // objects are active.
        state->lines = {{Ref<GameObject>(endTrigger), "Deliver the kit"},
                        {Ref<GameObject>(dialog), "Take the job?"}};
        dialog->setActive(false);
        endTrigger->setActive(false);
    }
    void frame() { world.frame(1.0f / 60); }

    World world;
    GameObject* dialog = nullptr;
    GameObject* endTrigger = nullptr;
    Text* label = nullptr;
    MissionStateText* state = nullptr;
};

TEST_F(MissionStateTextTest, FollowsTheMissionAndFallsBackToTheIdleMessage) {
    frame();
    EXPECT_EQ(label->text, "Walk to the marker");
    dialog->setActive(true);
    frame();
    EXPECT_EQ(label->text, "Take the job?");
    endTrigger->setActive(true);
    frame();
    EXPECT_EQ(label->text, "Deliver the kit") << "the earlier line takes precedence";
    EXPECT_EQ(state->shownLine(), 0);
    endTrigger->setActive(false);
    dialog->setActive(false);
    frame();
    EXPECT_EQ(label->text, "Walk to the marker");
}

TEST_F(MissionStateTextTest, LeavesTheTextAloneWhileTheMissionStandsStill) {
    frame();
    // Foreign text serves as a probe: an update that rewrote the label each frame would wipe it
    // out.
    label->text = "written by someone else";
    frame();
    EXPECT_EQ(label->text, "written by someone else") << "rewritten only on a change";
}

TEST_F(MissionStateTextTest, ALineWhoseObjectIsGoneNeverShows) {
    // From here endTrigger points to a destroyed object and must not be used; the component's own
    // Ref has to notice the loss and pass on to the next line.
    world.destroy(*endTrigger);
    frame();
    dialog->setActive(true);
    frame();
    EXPECT_EQ(label->text, "Take the job?");
}

} // namespace
} // namespace vyr::test
