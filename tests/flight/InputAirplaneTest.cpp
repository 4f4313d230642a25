// The on-screen airplane buttons and the registered names scenes use for the control input and
// the controller: sources, keys, crash types and laws read from a template by name.
#include "SimTestSupport.h"

#include "flight/accessories/GAircraftController.h"
#include "flight/accessories/InputAirplane.h"
#include "game/GameTypes.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TemplateLibrary.h"

namespace vyr {
namespace {

class InputAirplaneButtons : public test::FlightWorld {};

// The HUD object is separate from the aircraft, and nothing here assigns gair. The component has
// to find the aircraft itself, so the link is read only after a step has given it the chance.
TEST_F(InputAirplaneButtons, PressAndReleaseSetTheAircraftsFlags) {
    GAircraft& a = makeAircraft(true);
    release();
    GameObject& hud = world.createObject("Hud");
    auto* buttons = hud.addComponent<InputAirplane>();
    steps(1);
    ASSERT_EQ(buttons->gair.get(), &a);
    // Pairs a button number with a pointer to the flag it drives, so one loop can check all five
    // buttons the same way.
    struct Binding {
        int key;
        bool GAircraft::*flag;
    };
    const Binding bindings[] = {{1, &GAircraft::wPressed},
                                {2, &GAircraft::aPressed},
                                {3, &GAircraft::sPressed},
                                {4, &GAircraft::dPressed},
                                {5, &GAircraft::startPressed}};
    for (const Binding& b : bindings) {
        buttons->InputButtonPressed(b.key);
        EXPECT_TRUE(a.*b.flag) << "button " << b.key;
        // Releasing before the next press means that each flag is clear again when the next button
        // is tried.
        buttons->InputButtonreleased(b.key);
        EXPECT_FALSE(a.*b.flag) << "button " << b.key;
    }
    // Buttons 6 and 0 lie just outside the range 1 to 5. The loop left all five flags clear, so a
    // flag found set below could only come from these two presses.
    buttons->InputButtonPressed(6);
    buttons->InputButtonPressed(0);
    EXPECT_FALSE(a.wPressed || a.aPressed || a.sPressed || a.dPressed || a.startPressed);
}

TEST_F(InputAirplaneButtons, WithoutAnAircraftTheButtonsDoNothing) {
    GameObject& hud = world.createObject("Hud");
    auto* buttons = hud.addComponent<InputAirplane>();
    steps(1);
    EXPECT_EQ(buttons->gair.get(), nullptr);
    buttons->InputButtonPressed(1); // no crash, nothing to set
}

TEST(FlightInputNames, ATemplateSetsSourcesKeysCrashTypeAndLawByName) {
    registerGameTypes();
    ProjectSettings settings;
    TemplateLibrary templates(settings);
    Template t;
    std::string error;
    const char* text = R"({"name": "Plane", "components": [
        {"type": "GAircraft", "inputElevatorSource": "mix_exp", "inputTrimKey": "RightShift",
         "crashType": "none", "inputGears_internal_enabled": false},
        {"type": "GAircraftController", "controllerType": "airplane_goto"}]})";
    // "type" names the component in scene files: the law goes by its second name.
    ASSERT_TRUE(parseTemplateText(text, "plane.json", templates, settings, t, error)) << error;
    World world;
    GameObject* plane = world.instantiate(t);
    ASSERT_NE(plane, nullptr);
    const GAircraft* a = plane->getComponent<GAircraft>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->inputElevator().source, GAircraft::TAxisSource::mix_exp);
    EXPECT_EQ(a->inputTrimKey, Key::RightShift);
    EXPECT_EQ(a->crashType, TCrashType::none);
    EXPECT_FALSE(a->inputGears().internal_enabled);
    const auto* controller = plane->getComponent<GAircraftController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->type, TAircraftControllerType::airplane_goto);
}

TEST(FlightInputNames, AnUnknownSourceNameIsOneClearError) {
    registerGameTypes();
    ProjectSettings settings;
    TemplateLibrary templates(settings);
    Template t;
    std::string error;
    const char* text = R"({"name": "Plane", "components": [
        {"type": "GAircraft", "inputRudderSource": "joystick"}]})";
    ASSERT_TRUE(parseTemplateText(text, "plane.json", templates, settings, t, error)) << error;
    World world;
    // An unknown enum name passes the parser, which accepts the text above. It is rejected only
    // when the component is built, and then the whole object is refused with a null result.
    EXPECT_EQ(world.instantiate(t), nullptr);
}

} // namespace
} // namespace vyr
