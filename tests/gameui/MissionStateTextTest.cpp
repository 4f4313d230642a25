#include "ui/MissionStateText.h"
#include "game/GameTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {
namespace {

class MissionStateTextTest : public testing::Test, public TestWorld {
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
        state->lines = {{Ref<GameObject>(endTrigger), "Deliver the kit"},
                        {Ref<GameObject>(dialog), "Take the job?"}};
        dialog->setActive(false);
        endTrigger->setActive(false);
    }
    GameObject* dialog = nullptr;
    GameObject* endTrigger = nullptr;
    Text* label = nullptr;
    MissionStateText* state = nullptr;
};

TEST_F(MissionStateTextTest, FollowsTheMissionAndFallsBackToTheIdleMessage) {
    frames(1);
    EXPECT_EQ(label->text, "Walk to the marker");
    dialog->setActive(true);
    frames(1);
    EXPECT_EQ(label->text, "Take the job?");
    endTrigger->setActive(true);
    frames(1);
    EXPECT_EQ(label->text, "Deliver the kit") << "the earlier line takes precedence";
    EXPECT_EQ(state->shownLine(), 0);
    endTrigger->setActive(false);
    dialog->setActive(false);
    frames(1);
    EXPECT_EQ(label->text, "Walk to the marker");
}

TEST_F(MissionStateTextTest, LeavesTheTextAloneWhileTheMissionStandsStill) {
    frames(1);
    label->text = "written by someone else";
    frames(1);
    EXPECT_EQ(label->text, "written by someone else") << "rewritten only on a change";
}

TEST_F(MissionStateTextTest, ALineWhoseObjectIsGoneNeverShows) {
    world.destroy(*endTrigger);
    frames(1);
    dialog->setActive(true);
    frames(1);
    EXPECT_EQ(label->text, "Take the job?");
}

} // namespace
} // namespace vyr::test
