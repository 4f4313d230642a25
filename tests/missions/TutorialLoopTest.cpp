#include "missions/MissionTestSupport.h"

#include "core/GameConfiguration.h"
#include "missions/TargetLocator.h"
#include "missions/TutorialLoop.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/ui/Text.h"
#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace vyr::test {
namespace {

class TutorialLoopTest : public MissionObjectsTest {
protected:
    void SetUp() override {
        // Supplies the loading screen that the last stage switches on, so it has to exist before
        // the button is pressed.
        manager(0);
        GameObject& locatorObject = world.createObject("Target Locator");
        arrow = &world.createObject("Arrow", &locatorObject.transform());
        arrow->setActive(false);
        pointer = locatorObject.addComponent<TargetLocator>();
        pointer->Pointer = &arrow->transform();

        panel = &world.createObject("Tutorial Panel");
        // Hidden at first, so the step tests can tell that showing a step opened it.
        panel->setActive(false);
        GameObject& message = world.createObject("Message", &panel->transform());
        text = message.addComponent<Text>();
        obstacle = &world.createObject("Obstacle");

        // Kept dormant while its references and steps are filled in. The single frame after
        // release() then starts the locator and the tutorial together.
        GameObject& o = world.createObject("Tutorial", nullptr, false);
        tutorial = o.addComponent<TutorialLoop>();
        tutorial->messagePanel = panel;
        tutorial->stepMessageText = text;
        tutorial->obstacle = obstacle;
        for (int i = 0; i < 3; ++i) {
            GameObject& place = world.createObject("Place " + std::to_string(i));
            // Places lie 10 m apart, at x = 0, 10 and 20, and each step refers to its own object,
            // so a pointer aimed at the wrong step is noticed.
            place.transform().setPosition({float(i) * 10, 0, 5});
            places.push_back(&place);
            tutorial->stepList.push_back({.stepName = "step " + std::to_string(i),
                                          .stepMessage = "Message " + std::to_string(i),
                                          .stepObject = &place.transform()});
        }
        world.release(o);
        frames(1);
    }
    // A build list whose "gameplay" is a one-object scene, so a reload can be seen.
    void withCityScene() {
        assets.write("build.json", R"({"scenes": [{"name": "Gameplay", "file": "Gameplay.json"}],
                                       "aliases": {"gameplay": "Gameplay"}})");
        assets.write("Gameplay.json", R"({"name": "Gameplay", "objects": [{"name": "City"}]})");
        world.scenes().setAssetRoot(assets.path());
        std::string error;
        // A fatal assertion leaves only this helper. The calling test carries on, and its later
        // scene checks fail as well.
        ASSERT_TRUE(world.scenes().loadBuildList(assets.path() / "build.json", error)) << error;
    }

    ScratchDir assets;
    GameObject* arrow = nullptr;
    GameObject* panel = nullptr;
    GameObject* obstacle = nullptr;
    Text* text = nullptr;
    TargetLocator* pointer = nullptr;
    TutorialLoop* tutorial = nullptr;
    std::vector<GameObject*> places;
};

// Waking and starting are separate moments. release() wakes the second tutorial, which takes the
// slot at once, and the next frame starts it, which sets the stage back to Step1 even though Step3
// was assigned beforehand.
TEST_F(TutorialLoopTest, ItTakesTheSlotOnWakeAndStartsAtTheFirstStep) {
    EXPECT_TRUE(TutorialLoop::t_Loop.holds(tutorial));
    GameObject& o = world.createObject("Tutorial From Data", nullptr, false);
    auto* second = o.addComponent<TutorialLoop>();
    second->step = Steps::Step3;
    world.release(o);
    EXPECT_TRUE(TutorialLoop::t_Loop.holds(second)) << "the last to wake holds it";
    frames(1);
    EXPECT_EQ(second->step, Steps::Step1);
}

// stepIndex names the step to show next, not the one on screen: showing entry 0 leaves it at 1,
// and showing entry 1 leaves it at 2.
TEST_F(TutorialLoopTest, AStepShowsItsMessageAndPointsAtItsPlace) {
    tutorial->ShowNextStep();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "Message 0");
    EXPECT_EQ(pointer->target.get(), &places[0]->transform());
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(tutorial->stepIndex, 1);
    tutorial->ShowNextStep();
    EXPECT_EQ(text->text, "Message 1");
    EXPECT_EQ(pointer->target.get(), &places[1]->transform());
    EXPECT_EQ(tutorial->stepIndex, 2);
}

TEST_F(TutorialLoopTest, TheFirstStepFindsAPointerThatHasNotStartedYet) {
    // With the slot empty, as it is before any locator has started, the tutorial must still reach
    // the locator that exists in the world.
    TargetLocator::instance.clear();
    tutorial->ShowNextStep();
    EXPECT_EQ(pointer->target.get(), &places[0]->transform());
    EXPECT_TRUE(arrow->activeSelf());
}

// After two steps stepIndex is 2, so the step in progress is entry 1. Hiding the panel and
// blanking the text first proves that the repeat call restores both, and the index must not move,
// or the player would skip a step after dying.
TEST_F(TutorialLoopTest, DyingShowsTheStepInProgressAgainWithoutAdvancing) {
    tutorial->ShowNextStep();
    tutorial->ShowNextStep();
    panel->setActive(false);
    text->setText("");
    tutorial->ShowCurrentStepAgain();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "Message 1");
    EXPECT_EQ(tutorial->stepIndex, 2);
}

TEST_F(TutorialLoopTest, AStepPastTheEndOfTheListChangesNothing) {
    // The list has three entries, 0 to 2, so index 3 has nothing to show. The other edge follows:
    // with index 0 the step in progress would be entry -1, and the repeat call must leave the
    // panel closed.
    tutorial->stepIndex = 3;
    tutorial->ShowNextStep();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(tutorial->stepIndex, 3);
    tutorial->stepIndex = 0;
    tutorial->ShowCurrentStepAgain();
    EXPECT_FALSE(panel->activeSelf()) << "no step is in progress yet";
}

// One press of the panel button: the stage and step index before it, then the stage, panel and
// obstacle expected after it. The panel and the obstacle are both active before the press.
struct ButtonCase {
    const char* name;
    Steps step;
    int stepIndex;
    Steps stepAfter;
    bool panelShownAfter;
    bool obstacleAfter;
};

// Only the second stage removes the obstacle. The last row casts 3 to a stage beyond Step3, where
// the press must leave everything as it was, including the open panel. Step3 itself has its own
// tests because it reloads the scene.
const ButtonCase buttonCases[] = {
    {.name = "TheFirstStepMovesOnToTheNextStage",
     .step = Steps::Step1,
     .stepIndex = 1,
     .stepAfter = Steps::Step2,
     .panelShownAfter = false,
     .obstacleAfter = true},
    {.name = "TheSecondStepAlsoClearsTheObstacle",
     .step = Steps::Step2,
     .stepIndex = 2,
     .stepAfter = Steps::Step3,
     .panelShownAfter = false,
     .obstacleAfter = false},
    {.name = "AStageAboveTheLastDoesNothing",
     .step = Steps(3),
     .stepIndex = 4,
     .stepAfter = Steps(3),
     .panelShownAfter = true,
     .obstacleAfter = true},
};

class TutorialButtonTest : public TutorialLoopTest,
                           public testing::WithParamInterface<ButtonCase> {};

TEST_P(TutorialButtonTest, ThePanelButtonActsOnTheStage) {
    const ButtonCase& c = GetParam();
    panel->setActive(true);
    tutorial->step = c.step;
    // Matches normal play, where the step on show has already moved the index on: stage one is
    // pressed with index 1, stage two with index 2.
    tutorial->stepIndex = c.stepIndex;
    tutorial->ButtonAction();
    EXPECT_EQ(tutorial->step, c.stepAfter);
    EXPECT_EQ(panel->activeSelf(), c.panelShownAfter);
    EXPECT_EQ(obstacle->activeSelf(), c.obstacleAfter);
    // The finished flag belongs to the last stage alone, so none of these presses may set it.
    EXPECT_EQ(gameKey("Tutorial_Loop"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialButtonTest, testing::ValuesIn(buttonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialLoopTest, TheLastStepEndsTheTutorialAndStartsTheCityAgain) {
    withCityScene();
    AdsSettings instant;
    // Without overlays no ad waits on the screen, so the tutorial can finish within the single
    // frame run below.
    instant.overlays = false;
    std::unique_ptr<LocalAdsService> ads = LocalAdsService::create(world, instant, ":memory:");
    panel->setActive(true);
    tutorial->step = Steps::Step3;
    tutorial->ButtonAction();
    EXPECT_EQ(gameKey("Tutorial_Loop"), 1);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    bool loadingAd = false;
    // Other calls may be recorded too, so the whole list is searched. The arguments are parsed
    // only for showInterstitial records, and "moment" falls back to an empty text when it is
    // absent.
    for (const AnalyticsRecord& r : ads->analytics())
        loadingAd = loadingAd || (r.call == "showInterstitial" &&
                                  nlohmann::json::parse(r.args).value("moment", "") ==
                                      adMomentName(AdMoment::Loading));
    EXPECT_TRUE(loadingAd);
    // The button only asks for the reload. The scene changes when the world runs its next frame,
    // so checking the scene name before this line would be too early.
    frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Gameplay");
    EXPECT_NE(world.find("City"), nullptr);
}

// No ads service is created here, so the reload must not depend on one. The stored 5 differs from
// the 1 that finishing writes to a fresh profile, which shows that a value already present is not
// overwritten.
TEST_F(TutorialLoopTest, WithoutAdsTheLastStepStillReloads) {
    withCityScene();
    prefs.setInt(GameConfiguration::gameKey(GameConfiguration::tutorialLoop), 5);
    tutorial->step = Steps::Step3;
    tutorial->ButtonAction();
    EXPECT_EQ(gameKey("Tutorial_Loop"), 5) << "a tutorial already over keeps its value";
    frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Gameplay");
}

// Step lists come from scene data, each step's place a path resolved with the scene.
class StepDataFileTest : public MissionObjectsTest {
protected:
    // Splices the given text in as the value of stepList, so it must be a complete JSON array.
    // False means that the text was rejected and error says why. True means only that a template
    // was stored: places are paths, and they still have to resolve when it is instantiated.
    bool parse(const std::string& steps, std::string& error) {
        const std::string json = R"({"name": "Tutorial", "children": [{"name": "Spot"}],
            "components": [{"type": "TutorialLoop", "stepList": )" +
                                 steps + "}]}";
        auto t = std::make_unique<Template>();
        TemplateLibrary& library = world.scenes().templates();
        if (!parseTemplateText(json, "Tutorial.json", library, world.settings(), *t, error))
            return false;
        t->name = "Tutorial";
        tutorialTemplate = library.add(std::move(t));
        return true;
    }
    // Owned by the world's template library and set only by a successful parse(), so check that
    // result before using it.
    const Template* tutorialTemplate = nullptr;
};

TEST_F(StepDataFileTest, AStepReadsItsNameMessageAndPlace) {
    std::string error;
    // The second step leaves out its message and gives null for its place. Both are accepted, and
    // the place becomes an empty reference, not an error.
    ASSERT_TRUE(parse(R"([{"stepName": "walk", "stepMessage": "Walk to the car",
                           "stepObject": "./Spot"}, {"stepName": "none", "stepObject": null}])",
                      error))
        << error;
    GameObject* o = world.instantiate(*tutorialTemplate);
    ASSERT_NE(o, nullptr);
    auto* loop = o->getComponent<TutorialLoop>();
    ASSERT_EQ(loop->stepList.size(), 2u);
    EXPECT_EQ(loop->stepList[0].stepName, "walk");
    EXPECT_EQ(loop->stepList[0].stepMessage, "Walk to the car");
    EXPECT_EQ(loop->stepList[0].stepObject.get(), o->transform().child(0));
    EXPECT_EQ(loop->stepList[1].stepObject.get(), nullptr);
}

struct BadStepCase {
    const char* name;
    const char* steps;
    const char* says;
};

// Each row expects a fragment that leads to the mistake: the offending key, the missing object's
// name, or the shape that was expected. Only the fragment is matched, so the rest of the wording
// can change freely.
const BadStepCase badStepCases[] = {
    {.name = "ATextInsteadOfAStep", .steps = R"(["walk"])", .says = "expected a step object"},
    {.name = "AnUnknownKey", .steps = R"([{"stepTitle": "walk"}])", .says = "stepTitle"},
    {.name = "ANumberForAMessage", .steps = R"([{"stepMessage": 3}])", .says = "stepMessage"},
    {.name = "APathThatNamesNothing",
     .steps = R"([{"stepObject": "./Nowhere"}])",
     .says = "Nowhere"},
};

class BadStepDataTest : public StepDataFileTest, public testing::WithParamInterface<BadStepCase> {};

TEST_P(BadStepDataTest, IsOneLineNamingTheMistake) {
    std::string error;
    const bool parsed = parse(GetParam().steps, error);
    if (parsed) {
        EXPECT_EQ(world.instantiate(*tutorialTemplate), nullptr);
        ASSERT_FALSE(captured.problems().empty());
        error = captured.problems().back();
    }
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Mistakes, BadStepDataTest, testing::ValuesIn(badStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
