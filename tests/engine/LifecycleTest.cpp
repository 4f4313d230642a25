/*
 * Checks when component hooks run, and in what order, as objects are created, enabled,
 * deactivated, reparented and destroyed. Probes write entries such as "A:Awake" to one journal, a
 * test moves the world on by frames or direct calls, and the journal is then compared with the
 * expected list. The journal keeps growing from the moment a probe is spawned, so expected lists
 * start with the creation hooks unless the test clears it first.
 */
#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"

namespace vyr::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    // A probe that does not log its per-frame hooks.
    Probe& quietProbe(const std::string& name, Transform* parent = nullptr,
                      const std::function<void(Probe&)>& configure = {}) {
        // logTicks is turned off before configure runs, so a caller could still turn it back on.
        // Configuration takes effect before Awake: a probe disabled here logs no OnEnable when it
        // is created.
        return spawnProbe(name, parent, [&](Probe& p) {
            p.logTicks = false;
            if (configure)
                configure(p);
        });
    }
};

TEST_F(LifecycleTest, awakeAndOnEnableComeAtCreationThenStartBeforeTheFirstUpdate) {
    spawnProbe("A");
    EXPECT_EQ(journal(), (Journal{"A:Awake", "A:OnEnable"}));
    journal().clear();

    world.frame(0.01); // no fixed step yet
    // Time adds up across frames: 0.01 is too short for a fixed step, 0.02 in all is enough for
    // one, and that step runs ahead of the same frame's Update.
    world.frame(0.01); // the first fixed step
    EXPECT_EQ(journal(), (Journal{"A:Start", "A:Update", "A:LateUpdate", "A:FixedUpdate",
                                  "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, componentAddedToAnActiveObjectWakesAtOnce) {
    GameObject& o = world.createObject("A");
    o.addComponent("Probe");
    EXPECT_EQ(journal(), (Journal{"A:Awake", "A:OnEnable"}));
}

TEST_F(LifecycleTest, componentDisabledAtLoadWakesButStartsOnlyWhenFirstEnabled) {
    Probe& p = quietProbe("A", nullptr, [](Probe& p) { p.setEnabled(false); });
    frames(3);
    EXPECT_EQ(journal(), (Journal{"A:Awake"}));

    p.setEnabled(true);
    frames(2);
    EXPECT_EQ(journal(), (Journal{"A:Awake", "A:OnEnable", "A:Start"}));
}

TEST_F(LifecycleTest, startRunsOnceAcrossDisableAndEnable) {
    Probe& p = quietProbe("A");
    p.setEnabled(false); // before its Start: Start waits for the next enable
    frames(1);
    p.setEnabled(true);
    frames(1);
    p.setEnabled(false);
    p.setEnabled(true);
    frames(1);
    EXPECT_EQ(journal(), (Journal{"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnEnable", "A:Start",
                                  "A:OnDisable", "A:OnEnable"}));
}

TEST_F(LifecycleTest, disabledComponentGetsNoTicks) {
    Probe& p = spawnProbe("A");
    frames(1);
    p.setEnabled(false);
    journal().clear();
    frames(3);
    EXPECT_TRUE(journal().empty());
    p.setEnabled(true);
    world.frame(0.01);
    EXPECT_EQ(journal(), (Journal{"A:OnEnable", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, deactivatingTheObjectDisablesAndReactivatingEnablesWithoutAnotherAwake) {
    Probe& p = quietProbe("A");
    frames(1);
    p.gameObject().setActive(false);
    EXPECT_FALSE(p.isActiveAndEnabled());
    p.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(journal(),
              (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:OnDisable", "A:OnEnable"}));
}

TEST_F(LifecycleTest, childrenOfAnInactiveParentWakeWhenTheParentActivates) {
    GameObject& parent = world.createObject("Parent");
    // The parent is switched off before the child exists, so the child is active in itself but not
    // in the hierarchy, and its Awake is held back.
    parent.setActive(false);
    Probe& child = quietProbe("Child", &parent.transform());
    Probe& sleeper = quietProbe("Sleeper", &child.transform());
    sleeper.gameObject().setActive(false);
    frames(2);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_TRUE(child.gameObject().activeSelf());

    parent.setActive(true);
    EXPECT_EQ(journal(), (Journal{"Child:Awake", "Child:OnEnable"}));
    EXPECT_FALSE(sleeper.gameObject().activeInHierarchy()); // itself inactive

    parent.setActive(false);
    EXPECT_EQ(journal().back(), "Child:OnDisable");
}

TEST_F(LifecycleTest, reparentingUnderAnInactiveObjectDisables) {
    GameObject& shelf = world.createObject("Shelf");
    shelf.setActive(false);
    Probe& p = quietProbe("A");
    p.transform().setParent(&shelf.transform());
    EXPECT_EQ(journal(), (Journal{"A:Awake", "A:OnEnable", "A:OnDisable"}));
    p.transform().setParent(nullptr);
    EXPECT_EQ(journal().back(), "A:OnEnable");
}

TEST_F(LifecycleTest, activatingAnotherObjectInsideAwakeWakesItThereAndThen) {
    GameObject& other = world.createObject("B", nullptr, false);
    other.addComponent("Probe");
    // B gets its Probe and is set inactive before release, so it has logged nothing when A wakes.
    other.setActive(false);
    world.release(other);
    quietProbe("A", nullptr,
               [&](Probe& p) { p.on(Hook::Awake, [&](Probe&) { other.setActive(true); }); });
    // The activation runs nested inside A's Awake, so both of B's hooks are in the journal before
    // A's own OnEnable.
    EXPECT_EQ(journal(), (Journal{"A:Awake", "B:Awake", "B:OnEnable", "A:OnEnable"}));
}

TEST_F(LifecycleTest, objectCreatedInUpdateStartsBeforeItsFirstUpdateNextPass) {
    bool spawned = false;
    spawnProbe("A", nullptr, [&](Probe& p) {
        p.on(Hook::Update, [&](Probe&) {
            if (!spawned) {
                spawned = true;
                spawnProbe("B");
            }
        });
    });
    world.frame(0.01);
    // The second frame brings the total to 0.015, still short of a fixed step, so no FixedUpdate
    // is expected. B woke inside A's first Update and gets neither Update nor LateUpdate in that
    // frame.
    world.frame(0.005);
    EXPECT_EQ(journal(), (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "B:Awake",
                                  "B:OnEnable", "A:LateUpdate", "B:Start", "A:Update", "B:Update",
                                  "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(LifecycleTest, objectDestroyedInUpdateLastsUntilTheEndOfTheFrame) {
    Probe& b = spawnProbe("B");
    Ref<Probe> ref(&b);
    bool destroyed = false;
    spawnProbe("A", nullptr, [&](Probe& p) {
        p.on(Hook::Update, [&](Probe&) {
            if (destroyed)
                return;
            destroyed = true;
            // destroy only marks the object here: it can still be found and receives its
            // LateUpdate, and OnDisable and OnDestroy come after the frame's last LateUpdate.
            world.destroy(b.gameObject());
            EXPECT_TRUE(b.alive());
            EXPECT_EQ(world.find("B"), &b.gameObject());
            EXPECT_TRUE(b.gameObject().destroyPending());
        });
    });
    world.frame(0.01);
    // The Ref reads as empty once its target is gone, so it is asked instead of b, which must not
    // be used after the frame.
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.find("B"), nullptr);
    world.frame(0.005);
    EXPECT_EQ(journal(), (Journal{"B:Awake", "B:OnEnable", "A:Awake", "A:OnEnable", "B:Start",
                                  "A:Start", "B:Update", "A:Update", "B:LateUpdate", "A:LateUpdate",
                                  "B:OnDisable", "B:OnDestroy", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, destroyingCallsOnDisableThenOnDestroyForEveryWokenComponent) {
    Probe& parent = quietProbe("Parent");
    quietProbe("Child", &parent.transform());
    Probe& asleep = quietProbe("Asleep", &parent.transform());
    // Asleep woke at creation and is disabled by this call, so the later destruction owes it
    // OnDestroy but no second OnDisable.
    asleep.gameObject().setActive(false);
    GameObject& never = world.createObject("Never", &parent.transform());
    never.setActive(false);
    never.addComponent("Probe"); // never woke: no callbacks at all
    frames(1);
    journal().clear();

    world.destroyImmediate(parent.gameObject());
    // OnDisable goes through the whole tree before the first OnDestroy, parent ahead of child in
    // both rounds.
    EXPECT_EQ(journal(), (Journal{"Parent:OnDisable", "Child:OnDisable", "Parent:OnDestroy",
                                  "Child:OnDestroy", "Asleep:OnDestroy"}));
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(LifecycleTest, destroyingItselfInAwakeSkipsOnEnableAndStart) {
    quietProbe("A", nullptr, [&](Probe& p) {
        // The component is gone before it was ever enabled, so OnDestroy comes without an
        // OnDisable.
        p.on(Hook::Awake, [&](Probe& self) { world.destroyImmediate(self); });
    });
    frames(2);
    EXPECT_EQ(journal(), (Journal{"A:Awake", "A:OnDestroy"}));
}

TEST_F(LifecycleTest, destroyingAComponentLeavesItsObject) {
    Probe& a = quietProbe("A");
    GameObject& o = a.gameObject();
    o.addComponent("Marker");
    world.destroy(a);
    EXPECT_EQ(o.getComponent<Probe>(), &a);
    world.frame(0.01);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_NE(o.getComponent<Marker>(), nullptr);
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_TRUE(o.alive());
}

// Wakes by leaving its parent, as a vehicle placed under a group detaches itself.
class Runaway : public Component {
protected:
    void awake() override { transform().setParent(nullptr, true); }
};

// Runaway takes itself out of the group's child list while the group is waking its children. With
// Runaway, Next, Last, a plain walk by index would go on to index 1 after the removal, find Last
// there and skip Next.
TEST_F(LifecycleTest, aChildThatLeavesItsParentWhileWakingLeavesItsSiblingsToWake) {
    GameObject& group = world.createObject("Group");
    group.setActive(false);
    world.createObject("Runaway", &group.transform()).addComponent<Runaway>();
    GameObject& next = world.createObject("Next", &group.transform());
    GameObject& last = world.createObject("Last", &group.transform());
    group.setActive(true);
    EXPECT_TRUE(next.activeInHierarchy());
    EXPECT_TRUE(last.activeInHierarchy());
    ASSERT_NE(world.find("Runaway"), nullptr);
    EXPECT_TRUE(world.find("Runaway")->activeInHierarchy());
}

} // namespace
} // namespace vyr::test
