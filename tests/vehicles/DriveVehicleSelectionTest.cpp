// Which vehicle a door handle selects, and when: the handle's tag, the components below its
// vehicle's root, the player's request in both control modes, the get-in buttons, the music
// and the switching of the character's parts.

#include "vehicles/BoardingTestSupport.h"

#include "combat/DriverCollider.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/GameControl.h"

#include <optional>
#include <string>

namespace vyr::test {
namespace {

// Folds the four boarding flags into one value, so a case can state its expected outcome,
// including no boarding, in a single field.
enum class Sequence { None, Car, Bike, Tank, Heli };

// The flags are read in a fixed order and the first one set wins. With both the car and the tank
// flag up this returns Car, so it does not reveal a second sequence started by mistake.
Sequence running(const DriveVehicle& d) {
    if (d.gettingOnCar)
        return Sequence::Car;
    if (d.gettingOnBike)
        return Sequence::Bike;
    if (d.gettingOnTank)
        return Sequence::Tank;
    if (d.gettingOnHeli)
        return Sequence::Heli;
    return Sequence::None;
}

// Tests here call onTriggerStay and onTriggerExit themselves and check the component right after
// the call. They cover the choice made at the handle, not the frames of the sequence that follows.
class SelectionTest : public BoardingTest {
protected:
    // Keyboard mode is the default, and the player starts at z = -20. The vehicles stand at (20,
    // 0, 20), about 45 m away, so their triggers do not reach the player and the calls made by
    // hand are the ones under test.
    void SetUp() override {
        control(1);
        player({0, 0, -20});
        frames(2);
    }
    // A vehicle far from the player; its handle is offered to the character by hand.
    Collider& handleOf(std::optional<VehicleKind> kind, const std::string& tag) {
        // Without a kind, a bare root with a tagged trigger box stands in for the vehicle.
        if (kind) {
            v = vehicle(*kind, {20, 0, 20}, tag);
            return *v.handle->getComponent<Collider>();
        }
        GameObject& root = world.createObject("Crate");
        GameObject& handle = world.createObject("Handle", &root.transform());
        handle.setTag(tag);
        auto* box = handle.addComponent<BoxCollider>();
        box->isTrigger = true;
        // Root and handle are filled in for the crate too, because SelectByHandle reads v.handle
        // whatever the case. The seat is left alone, as it is compared only when a sequence has
        // started.
        v.root = &root;
        v.handle = &handle;
        return *box;
    }
    // Both inputs are written on each call, so a false also clears a drive flag left up by an
    // earlier test. The frame lets the key state reach the input before the handle is offered, so
    // call this before onTriggerStay.
    void request(bool fHeld, bool driving) {
        holdF(fHeld);
        GameControl::driving = driving;
        frames(1);
    }
    // Overwritten by each handleOf call; after a second call it describes the newest vehicle only.
    TestVehicle v;
};

struct SelectCase {
    const char* name;
    std::optional<VehicleKind> kind; // none: a crate with a handle and no vehicle parts
    const char* tag;
    bool requested;
    Sequence expected;
    bool getInShown = false;
    bool missionShown = false;
    bool driverThrownOut = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of its raw bytes.
void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << c.name;
}

// Tag and vehicle parts are varied separately. Boarding through HandleTrigger hides the get-in
// button and throws the driver out, while HandleTrigger1 boards the same car with the mission
// button still up and the driver untouched. An armed car gives Car, and Tank is expected just
// where the parts sit on the handle.
const SelectCase selectCases[] = {
    {.name = "AHandleOffersTheGetInButtonUntilThePlayerAsks",
     .kind = VehicleKind::Car,
     .tag = "HandleTrigger",
     .requested = false,
     .expected = Sequence::None,
     .getInShown = true},
    {.name = "AMissionHandleOffersTheMissionButton",
     .kind = VehicleKind::Car,
     .tag = "HandleTrigger1",
     .requested = false,
     .expected = Sequence::None,
     .missionShown = true},
    {.name = "AnotherTagIsNoHandle",
     .kind = VehicleKind::Car,
     .tag = "Vehicle",
     .requested = true,
     .expected = Sequence::None},
    {.name = "ACarIsBoardedAndItsDriverThrownOut",
     .kind = VehicleKind::Car,
     .tag = "HandleTrigger",
     .requested = true,
     .expected = Sequence::Car,
     .driverThrownOut = true},
    {.name = "AMissionHandleBoardsTheCarAndLeavesItsDriverSeat",
     .kind = VehicleKind::Car,
     .tag = "HandleTrigger1",
     .requested = true,
     .expected = Sequence::Car,
     .missionShown = true},
    {.name = "AnArmedCarIsBoardedAsACar",
     .kind = VehicleKind::Tank,
     .tag = "HandleTrigger",
     .requested = true,
     .expected = Sequence::Car},
    {.name = "AHelicopterIsBoardedAsAHelicopter",
     .kind = VehicleKind::Helicopter,
     .tag = "HandleTrigger",
     .requested = true,
     .expected = Sequence::Heli},
    {.name = "ABikeIsBoardedAsABike",
     .kind = VehicleKind::Bike,
     .tag = "HandleTrigger",
     .requested = true,
     .expected = Sequence::Bike},
    {.name = "ATankWithItsPartsOnTheHandleTakesTheTankRoute",
     .kind = VehicleKind::TankOnHandle,
     .tag = "HandleTrigger",
     .requested = true,
     .expected = Sequence::Tank},
    {.name = "AHandleWithoutAVehicleSelectsNothingAndKeepsItsButton",
     .kind = std::nullopt,
     .tag = "HandleTrigger",
     .requested = true,
     .expected = Sequence::None,
     .getInShown = true},
};

class SelectByHandle : public SelectionTest, public testing::WithParamInterface<SelectCase> {};

TEST_P(SelectByHandle, SelectsTheVehiclesSequence) {
    const SelectCase& c = GetParam();
    Collider& handle = handleOf(c.kind, c.tag);
    // The drive flag stays down because in keyboard mode F alone makes the request.
    request(c.requested, false);
    boarding->onTriggerStay(handle);
    EXPECT_EQ(running(*boarding), c.expected);
    EXPECT_EQ(getInButton->activeSelf(), c.getInShown);
    EXPECT_EQ(missionButton->activeSelf(), c.missionShown);
    auto* seat = v.handle->getComponent<DriverCollider>();
    // A handle without a DriverCollider counts as no driver thrown out, so the crate passes this
    // check without a branch of its own.
    EXPECT_EQ(seat && seat->isOut, c.driverThrownOut);
    EXPECT_EQ(boarding->inCarCharacter.get() != nullptr, c.driverThrownOut);
    if (c.expected != Sequence::None) {
        EXPECT_EQ(boarding->handleTrigger.get(), &v.handle->transform());
        EXPECT_EQ(boarding->sitPoint.get(), v.seat);
    }
}

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Handles, SelectByHandle, testing::ValuesIn(selectCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RequestCase {
    const char* name;
    int mode;
    bool fHeld = false;
    bool driving = false;
    bool boards;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

// Each mode is tried with its own input and with the other mode's input alone. Mode 2 with F held
// and the drive flag down, for example, must not board.
const RequestCase requestCases[] = {
    {.name = "KeyboardBoardsWhileFIsHeld", .mode = 1, .fHeld = true, .boards = true},
    {.name = "KeyboardIgnoresTheDriveButton", .mode = 1, .driving = true, .boards = false},
    {.name = "TouchBoardsOnceTheDriveButtonWasPressed", .mode = 2, .driving = true, .boards = true},
    {.name = "TouchIgnoresTheKeyF", .mode = 2, .fHeld = true, .boards = false},
};

class EnterRequest : public SelectionTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(EnterRequest, DecidesWhetherTheHandleIsTaken) {
    const RequestCase& c = GetParam();
    // SetUp has already chosen the keyboard, so the mode is changed on the existing control state
    // before the request is made.
    controlState->controlMode = c.mode;
    Collider& handle = handleOf(VehicleKind::Car, "HandleTrigger");
    request(c.fHeld, c.driving);
    boarding->onTriggerStay(handle);
    EXPECT_EQ(boarding->gettingOnCar, c.boards);
}

INSTANTIATE_TEST_SUITE_P(Modes, EnterRequest, testing::ValuesIn(requestCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TankPadCase {
    const char* name;
    VehicleKind kind;
    bool shown;
};

void PrintTo(const TankPadCase& c, std::ostream* os) {
    *os << c.name;
}

const TankPadCase tankPadCases[] = {
    {.name = "AnArmedCarShowsTheTankControls", .kind = VehicleKind::Tank, .shown = true},
    {.name = "AnUnarmedCarHidesThem", .kind = VehicleKind::Car, .shown = false},
    {.name = "ABikeHidesThem", .kind = VehicleKind::Bike, .shown = false},
};

class TankControls : public SelectionTest, public testing::WithParamInterface<TankPadCase> {};

TEST_P(TankControls, FollowTheVehicleBoarded) {
    gameManager();
    // Both controls start in the opposite state to the one expected. For the unarmed car they
    // start shown and must end hidden, so a boarding that left them untouched would fail.
    tankPad->setActive(!GetParam().shown);
    tankFireButton->setActive(!GetParam().shown);
    Collider& handle = handleOf(GetParam().kind, "HandleTrigger");
    request(true, false);
    boarding->onTriggerStay(handle);
    EXPECT_EQ(tankPad->activeSelf(), GetParam().shown);
    EXPECT_EQ(tankFireButton->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, TankControls, testing::ValuesIn(tankPadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, TheMusicSwitchesToDrivingOnBoardingAndToWalkingOnLeavingTheHandle) {
    auto* music = world.createObject("Music").addComponent<AudioSource>();
    // With playOnAwake on, the source could start by itself and spoil the check that standing at
    // the handle plays nothing.
    music->playOnAwake = false;
    boarding->myAudiosource = music;
    boarding->drivingMusic = AudioClip::tone("driving", 330, 30);
    boarding->WalkingMusic = AudioClip::tone("walking", 220, 30);
    Collider& handle = handleOf(VehicleKind::Car, "HandleTrigger");

    request(false, false);
    boarding->onTriggerStay(handle);
    EXPECT_FALSE(music->isPlaying()) << "standing at the handle changes nothing";
    request(true, false);
    boarding->onTriggerStay(handle);
    EXPECT_EQ(music->clip, boarding->drivingMusic);
    EXPECT_TRUE(music->isPlaying());

    // Cleared by hand instead of riding to the end: an exit reported during a boarding does not
    // count as leaving, as the bike test below shows.
    boarding->gettingOnCar = false;
    boarding->onTriggerExit(handle);
    EXPECT_EQ(music->clip, boarding->WalkingMusic);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SelectionTest, WithoutAMusicSourceBoardingGoesOnWithoutAWord) {
    Collider& handle = handleOf(VehicleKind::Car, "HandleTrigger");
    request(true, false);
    boarding->onTriggerStay(handle);
    EXPECT_TRUE(boarding->gettingOnCar);
    EXPECT_FALSE(warned("Music")) << captured.problems().front();
}

// No request is made, so these are plain exits. Both buttons start shown, and the three tags are
// tried in turn: Vehicle hides neither, HandleTrigger1 the mission button, HandleTrigger the
// get-in button.
TEST_F(SelectionTest, LeavingAHandleHidesItsOwnButtonOnly) {
    getInButton->setActive(true);
    missionButton->setActive(true);
    boarding->onTriggerExit(handleOf(VehicleKind::Car, "Vehicle"));
    EXPECT_TRUE(getInButton->activeSelf());
    EXPECT_TRUE(missionButton->activeSelf());
    boarding->onTriggerExit(handleOf(VehicleKind::Car, "HandleTrigger1"));
    EXPECT_TRUE(getInButton->activeSelf());
    EXPECT_FALSE(missionButton->activeSelf());
    boarding->onTriggerExit(handleOf(VehicleKind::Car, "HandleTrigger"));
    EXPECT_FALSE(getInButton->activeSelf());
}

TEST_F(SelectionTest, SwitchingTheRidersColliderOffDoesNotCountAsLeavingTheHandle) {
    missionButton->setActive(true);
    // Set by hand to stand for a boarding under way. Without it, the same exit would hide the
    // mission button, as the test above expects.
    boarding->gettingOnBike = true;
    boarding->onTriggerExit(handleOf(VehicleKind::Bike, "HandleTrigger1"));
    EXPECT_TRUE(missionButton->activeSelf());
}

TEST_F(SelectionTest, ComponentsStatusSwitchesTheCharactersParts) {
    CharacterComponents& parts = boarding->characterComponents;
    // The body sits on an object of its own, so the switch must reach it through
    // characterComponents and not by searching the character.
    auto* body = world.createObject("Body").addComponent<RigidBody>();
    parts.myRigidbody = body;
    boarding->ComponentsStatus(false);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(parts.myCollider->enabled());
    // lockInput runs opposite to the argument: false locks the input and true frees it, while the
    // collider and controller follow the argument directly.
    EXPECT_TRUE(parts.myThirdPerson_Controller->lockInput);
    EXPECT_FALSE(parts.myThirdPerson_vController->enabled());
    boarding->ComponentsStatus(true);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(parts.myCollider->enabled());
    EXPECT_FALSE(parts.myThirdPerson_Controller->lockInput);
    EXPECT_TRUE(parts.myThirdPerson_vController->enabled());

    // parts is a reference, so this empties the component's own list. The call above left the
    // CharacterController enabled; it would be off now if the switch fell back to looking it up on
    // the character.
    parts = CharacterComponents{};
    boarding->ComponentsStatus(false);
    EXPECT_TRUE(boarding->getComponent<CharacterController>()->enabled())
        << "parts the scene left out are not looked for";
}

} // namespace
} // namespace vyr::test
