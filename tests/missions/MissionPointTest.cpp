/*
 * Tests the spot where a player is offered a mission. Walking in opens the mission dialog and
 * takes the minimap marker away, and walking out closes the dialog. The points share one static
 * slot, MissionPoint::instance, which the first enabled point holds until it is destroyed. The
 * fixture makes one giver and runs a frame so that it has started; anyone who walks in is created
 * far off first, so that entering the trigger is a real change.
 */
#include "missions/MissionTestSupport.h"

#include "missions/MapMarker.h"
#include "missions/MissionPoint.h"
#include "platform/physics/SphereCollider.h"

namespace vyr::test {
namespace {

constexpr Vector3 giverAt{0, 0, 8};
constexpr Vector3 farAway{0, 0, -20};

class MissionPointTest : public MissionObjectsTest {
protected:
    void SetUp() override {
        manager(0);
        giver = &givers("Mission Giver", giverAt);
        point = giver->getComponent<MissionPoint>();
        marker = giver->getComponent<MapMarker>();
        frames(1);
    }
    // Builds a complete giver. The marker object must be its first child, because the tests look
    // it up as child 0.
    GameObject& givers(const std::string& name, Vector3 at) {
        GameObject& o = sphereTrigger(name, at);
        world.createObject("Marker", &o.transform());
        o.addComponent<MapMarker>();
        o.addComponent<MissionPoint>();
        return o;
    }

    GameObject* giver = nullptr;
    MissionPoint* point = nullptr;
    MapMarker* marker = nullptr;
};

// The dialog and the marker behave differently on the way out: the dialog follows the player,
// while the marker is gone for good after the first visit.
TEST_F(MissionPointTest, ThePlayerWalkingInOpensTheDialogAndLeavingClosesIt) {
    GameObject& player = mover("Player", "Player", farAway);
    place(player, giverAt);
    EXPECT_TRUE(missionHandlerPanel->activeSelf());
    EXPECT_FALSE(marker->markerActive()) << "the minimap marker goes";
    EXPECT_FALSE(marker->shown);
    place(player, farAway);
    EXPECT_FALSE(missionHandlerPanel->activeSelf());
    EXPECT_FALSE(marker->markerActive()) << "and does not come back";
}

// Same path with another tag. The marker is checked too, since it must survive a visit that
// doesn't count.
TEST_F(MissionPointTest, OthersWalkingInOpenNothing) {
    GameObject& walker = mover("Walker", "Human", farAway);
    place(walker, giverAt);
    EXPECT_FALSE(missionHandlerPanel->activeSelf());
    EXPECT_TRUE(marker->markerActive());
    EXPECT_TRUE(marker->shown);
}

TEST_F(MissionPointTest, DisableSelfHidesTheMarkerAndStopsTheTrigger) {
    point->DisableSelf();
    EXPECT_FALSE(giver->transform().child(0)->gameObject().activeSelf());
    EXPECT_FALSE(giver->getComponent<SphereCollider>()->enabled());
    // Created after the point was disabled and walked onto the same spot. With the collider off no
    // entry is reported, so the dialog stays shut.
    GameObject& player = mover("Player", "Player", farAway);
    place(player, giverAt);
    EXPECT_FALSE(missionHandlerPanel->activeSelf());
}

// A second point neither replaces the holder nor moves up when the holder is destroyed. The slot
// stays empty until a point is enabled again, which is why the second is switched off and on.
TEST_F(MissionPointTest, TheFirstEnabledPointKeepsTheSlotUntilItGoes) {
    EXPECT_TRUE(MissionPoint::instance.holds(point));
    GameObject& second = givers("Second Giver", {30, 0, 0});
    EXPECT_TRUE(MissionPoint::instance.holds(point));
    // Destroyed at once instead of at the end of a frame, so the slot can be checked on the next
    // line.
    world.destroyImmediate(*giver);
    EXPECT_TRUE(MissionPoint::instance.empty());
    second.setActive(false);
    second.setActive(true);
    EXPECT_TRUE(MissionPoint::instance.holds(second.getComponent<MissionPoint>()));
}

// Nobody walks in here: pressing accept alone must hide the marker object and turn the collider
// off, just as DisableSelf() does. Otherwise the same mission could be offered again.
TEST_F(MissionPointTest, AcceptingTheMissionDisablesThePoint) {
    CustomGameManager::Instance->AcceptButton();
    EXPECT_FALSE(giver->transform().child(0)->gameObject().activeSelf());
    EXPECT_FALSE(giver->getComponent<SphereCollider>()->enabled());
}

} // namespace
} // namespace vyr::test
