#include "vehicles/VehicleComponentsTestSupport.h"

#include "core/GameConfiguration.h"
#include "platform/physics/BoxCollider.h"
#include "vehicles/CarOfferHud.h"
#include "vehicles/CarSelection.h"

namespace vyr::test {
namespace {

// The HUD's car offer: remembers what it was told.
class OfferHud : public CarOfferHud {
public:
    CarSelection* shown = nullptr;
    int shows = 0;
    int hides = 0;
    void ShowCarBuy(CarSelection& seller) override {
        shown = &seller;
        ++shows;
    }
    void HideCarBuy() override {
        shown = nullptr;
        ++hides;
    }
};

class CarSeller : public VehicleComponentsTest {
protected:
    struct Stand {
        GameObject* seller = nullptr;
        GameObject* car = nullptr;
        CarSelection* selection = nullptr;
    };
    // The seller is held back so its ID, price and car are set before it starts. The car is a
    // separate object, not a child, so hiding the seller does not hide it too.
    Stand stand(int carID, Vector3 position = {}) {
        Stand s;
        s.car = &world.createObject("Car For Sale " + std::to_string(carID));
        s.seller = &world.createObject("Car Seller " + std::to_string(carID), nullptr, false);
        s.seller->transform().setPosition(position);
        auto* box = s.seller->addComponent<BoxCollider>();
        // Reaches 1.5 m to each side of the seller, so the walkers that start 10 m away are
        // outside.
        box->size = {3, 3, 3};
        box->isTrigger = true;
        s.selection = s.seller->addComponent<CarSelection>();
        s.selection->carID = carID;
        s.selection->price = 500;
        s.selection->carComponents = s.car;
        return s;
    }
    void open(Stand& s) {
        wake(*s.seller);
        frames(1);
    }
    // Goes through gameKey() so the value lands under the same name the game reads.
    void setGameKey(const std::string& key, int value) {
        prefs.setInt(GameConfiguration::gameKey(key), value);
    }

    OfferHud hud;
};

struct SellerCase {
    const char* name;
    int boughtCar; // -1 none
    int mode;
    bool carShown;
};

class SellerAtStart : public CarSeller, public testing::WithParamInterface<SellerCase> {};

TEST_P(SellerAtStart, ShowsEitherTheStandOrTheCar) {
    const SellerCase& c = GetParam();
    // With -1 no purchase is written at all. A value of 3 writes the key of car 3, which must not
    // affect the stand for car 2.
    if (c.boughtCar >= 0)
        setGameKey(GameConfiguration::carKey + std::to_string(c.boughtCar), 1);
    setGameKey(GameConfiguration::gameMode, c.mode);
    Stand s = stand(2);
    open(s);
    EXPECT_EQ(s.car->activeSelf(), c.carShown);
    EXPECT_EQ(s.seller->activeSelf(), !c.carShown);
    // Holds in every case, even when the seller has hidden itself.
    EXPECT_EQ(CarSelection::Instance.get(), s.selection);
}

// Mode 1 shows the car without a purchase; modes 0 and 2 need the purchase key for this very car.
const SellerCase sellerCases[] = {
    {.name = "ABoughtCarStandsThereWithoutItsSeller", .boughtCar = 2, .mode = 0, .carShown = true},
    {.name = "InFreePlayEveryCarIsThere", .boughtCar = -1, .mode = 1, .carShown = true},
    {.name = "AnUnboughtCarIsForSale", .boughtCar = -1, .mode = 0, .carShown = false},
    {.name = "AnotherCarBoughtLeavesThisOneForSale", .boughtCar = 3, .mode = 0, .carShown = false},
    {.name = "OtherFreeModesStillSell", .boughtCar = -1, .mode = 2, .carShown = false},
};

INSTANTIATE_TEST_SUITE_P(CarSelection, SellerAtStart, testing::ValuesIn(sellerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarSeller, InFreePlayEverySellerIsHiddenAndEveryCarShown) {
    setGameKey(GameConfiguration::gameMode, 1);
    std::vector<Stand> stands = {stand(0, {0, 0, 0}), stand(1, {20, 0, 0}), stand(2, {40, 0, 0})};
    // The wake order matters: the first seller to wake takes the shared Instance, and the others
    // leave it alone.
    for (Stand& s : stands)
        wake(*s.seller);
    frames(1);
    for (const Stand& s : stands) {
        EXPECT_TRUE(s.car->activeSelf()) << s.car->name();
        EXPECT_FALSE(s.seller->activeSelf()) << s.seller->name();
    }
    EXPECT_EQ(CarSelection::Instance.get(), stands[0].selection) << "the first one keeps the slot";
}

TEST_F(CarSeller, BuyingRemembersTheCarAndSwapsTheStandForItWithoutCharging) {
    world.services().set<CarOfferHud>(&hud);
    setGameKey(GameConfiguration::gameCashKey, 900);
    Stand s = stand(4);
    open(s);
    s.selection->OnBuyClick();
    // The key is spelled out to pin the stored name: the prefix followed by the car's ID, here 4.
    EXPECT_EQ(prefs.getInt(GameConfiguration::gameKey("carKey4")), 1);
    EXPECT_TRUE(s.car->activeSelf());
    EXPECT_FALSE(s.seller->activeSelf());
    EXPECT_GE(hud.hides, 1);
    EXPECT_EQ(hud.shown, nullptr);
    // The price is 500, yet the 900 stays whole: OnBuyClick leaves the cash untouched.
    EXPECT_EQ(prefs.getInt(GameConfiguration::gameKey(GameConfiguration::gameCashKey)), 900);
    EXPECT_EQ(prefs.getInt("TotalCash"), 0);
}

TEST_F(CarSeller, ThePlayerAtTheStandIsOfferedItsCar) {
    world.services().set<CarOfferHud>(&hud);
    Stand s = stand(1, {0, 0, 0});
    open(s);
    GameObject& walker = mover("Pedestrian", "Human", {10, 0, 0});
    GameObject& player = mover("Player", "Player", {-10, 0, 0});
    // The pedestrian stays inside the trigger while the player comes and goes, so the counts below
    // come from the player alone.
    walker.transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_EQ(hud.shows, 0) << "only the player is offered cars";
    player.transform().setPosition({0, 0, 0.5f});
    frames(3);
    EXPECT_EQ(hud.shows, 1);
    EXPECT_EQ(hud.shown, s.selection);
    player.transform().setPosition({-10, 0, 0});
    frames(3);
    EXPECT_EQ(hud.hides, 1);
    EXPECT_EQ(hud.shown, nullptr);
}

TEST_F(CarSeller, WithoutTheHudTheStandStillSells) {
    Stand s = stand(1);
    open(s);
    GameObject& player = mover("Player", "Player", {0, 0, 0});
    frames(3);
    s.selection->OnBuyClick();
    (void)player;
    EXPECT_TRUE(s.car->activeSelf());
    EXPECT_EQ(prefs.getInt(GameConfiguration::gameKey("carKey1")), 1);
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

} // namespace
} // namespace vyr::test
