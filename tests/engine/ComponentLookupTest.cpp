/*
 * Checks how components are found from a game object: downwards through children, upwards through
 * parents, by type name, and around their removal. The fixture builds one small hierarchy anew for
 * each test, with an inactive branch in the middle, so the tests can tell skipping from searching.
 * Markers carry numbers that reveal which object answered and in what order, while two probes show
 * whether the nearest match wins.
 */
#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

namespace vyr::test {
namespace {

// A small rig: Car (Probe "body") / Seat (inactive, Marker 1) / Belt (Marker 2), and
// Car / Wheel (Marker 3, Probe "wheel").
class ComponentLookupTest : public EngineTest {
protected:
    // The base SetUp comes first because it registers the component types that the lookups by name
    // rely on.
    void SetUp() override {
        EngineTest::SetUp();
        car = &world.createObject("Car");
        body = car->addComponent<Probe>();
        seat = &world.createObject("Seat", &car->transform());
        seat->addComponent<Marker>()->id = 1;
        belt = &world.createObject("Belt", &seat->transform());
        belt->addComponent<Marker>()->id = 2;
        wheel = &world.createObject("Wheel", &car->transform());
        wheel->addComponent<Marker>()->id = 3;
        wheelProbe = wheel->addComponent<Probe>();
        // Only the seat is switched off, but the belt below it becomes inactive in the hierarchy
        // too, so searches of active objects miss markers 1 and 2.
        seat->setActive(false);
    }

    // Keeps the order of the input, so comparing the result checks the search order as well as the
    // contents.
    static std::vector<int> ids(const std::vector<Marker*>& markers) {
        std::vector<int> out;
        for (const Marker* m : markers)
            out.push_back(m->id);
        return out;
    }

    // Plain pointers to objects the world owns; the fixture deletes nothing.
    GameObject* car = nullptr;
    GameObject* seat = nullptr;
    GameObject* belt = nullptr;
    GameObject* wheel = nullptr;
    Probe* body = nullptr;
    Probe* wheelProbe = nullptr;
};

TEST_F(ComponentLookupTest, inChildrenSearchesSelfFirstThenDescendantsInOrder) {
    EXPECT_EQ(car->getComponentInChildren<Probe>(), body);
    EXPECT_EQ(car->getComponentInChildren<Marker>()->id, 3); // the inactive seat is skipped
    EXPECT_EQ(car->getComponentInChildren<Marker>(true)->id, 1);
    EXPECT_EQ(seat->getComponentInChildren<Marker>(), nullptr); // inactive itself
}

// The order is depth first: seat 1, its child belt 2, then wheel 3. Going level by level would
// give 1, 3, 2.
TEST_F(ComponentLookupTest, allInChildrenFollowTheHierarchyOrder) {
    std::vector<Marker*> found;
    car->getComponentsInChildren(found);
    EXPECT_EQ(ids(found), (std::vector<int>{3}));
    found.clear();
    car->getComponentsInChildren(found, true);
    EXPECT_EQ(ids(found), (std::vector<int>{1, 2, 3}));
}

// The belt is inactive and still finds the car's probe two levels up. The wheel's own probe hides
// the car's, and the car gets nothing because markers on its children do not count.
TEST_F(ComponentLookupTest, inParentSearchesSelfThenAncestors) {
    EXPECT_EQ(belt->getComponentInParent<Probe>(), body);
    EXPECT_EQ(wheel->getComponentInParent<Probe>(), wheelProbe);
    EXPECT_EQ(car->getComponentInParent<Marker>(), nullptr);
}

// A type the object lacks and a name nobody registered give the same answer, a null pointer.
TEST_F(ComponentLookupTest, byTypeNameFindsTheRegisteredType) {
    EXPECT_EQ(wheel->getComponent("Marker"), wheel->getComponent<Marker>());
    EXPECT_EQ(wheel->getComponent("Probe"), wheelProbe);
    EXPECT_EQ(car->getComponent("Marker"), nullptr);
    EXPECT_EQ(car->getComponent("NoSuchType"), nullptr);
}

TEST_F(ComponentLookupTest, addedAtRunTimeIsFoundAtOnceAndRemovedAfterTheFrame) {
    Marker* extra = car->addComponent<Marker>();
    extra->id = 7;
    EXPECT_EQ(car->getComponent<Marker>(), extra);

    world.destroy(*extra);
    // A destroyed component stays readable until the end of the frame, like a destroyed object.
    EXPECT_EQ(car->getComponent<Marker>(), extra);
    // One frame carries out the pending removal; the single component left is the car's probe.
    frames(1);
    EXPECT_EQ(car->getComponent<Marker>(), nullptr);
    EXPECT_EQ(car->components().size(), 1u);
}

TEST_F(ComponentLookupTest, destroyImmediateRemovesTheComponentFromLookupsAtOnce) {
    world.destroyImmediate(*wheelProbe);
    EXPECT_EQ(wheel->getComponent<Probe>(), nullptr);
    // With the wheel's own probe gone, the same upward search now reaches the car's.
    EXPECT_EQ(wheel->getComponentInParent<Probe>(), body);
}

} // namespace
} // namespace vyr::test
