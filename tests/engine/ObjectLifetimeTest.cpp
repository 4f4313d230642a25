#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/SceneData.h"

#include <map>
#include <memory>
#include <optional>
#include <ostream>

namespace vyr::test {
namespace {

using Journal = std::vector<std::string>;
using Frames = std::vector<uint64_t>;

// Base of the fixtures here. It adds a way to spawn probes that keep per-frame ticks out of the
// journal, so tests can compare the journal with exact lists of lifecycle calls.
class ObjectLifetimeTest : public EngineTest {
protected:
    Probe& probe(const std::string& name, Transform* parent = nullptr,
                 const std::function<void(Probe&)>& configure = {}) {
        return spawnProbe(name, parent, [&](Probe& p) {
            // Set before configure runs, so a test can still turn ticks back on for its own probe.
            p.logTicks = false;
            if (configure)
                configure(p);
        });
    }
};

// --- references ------------------------------------------------------------------------------

TEST_F(ObjectLifetimeTest, refsReadTheirTargetUntilTheEndOfTheFrameOfADestroyThenNull) {
    Probe& a = probe("A");
    Probe& kid = probe("Kid", &a.transform());
    Ref<GameObject> object(&a.gameObject());
    Ref<Transform> transform(&a.transform());
    Ref<Probe> component(&a);
    // Built from another reference to check that a reference to a base type follows the same
    // target and ends with it.
    Ref<Component> base(component);
    Ref<GameObject> child(&kid.gameObject());
    frames(1);

    // This just marks the object. The teardown happens at the end of the next frame, which the
    // checks before and after that frame pin down.
    world.destroy(a.gameObject());
    // The rest of this frame still sees the object whole.
    EXPECT_EQ(object.get(), &a.gameObject());
    EXPECT_EQ(transform.get(), &a.transform());
    EXPECT_EQ(component.get(), &a);
    EXPECT_EQ(base.get(), &a);
    EXPECT_EQ(child.get(), &kid.gameObject());
    EXPECT_TRUE(a.gameObject().destroyPending());

    world.frame(1.0 / 60);
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    // The child was not destroyed by name; it ends because its parent does.
    EXPECT_FALSE(child);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(ObjectLifetimeTest, refsReadNullAtOnceAfterAnImmediateDestroyWhileTheMemoryLingers) {
    Probe& a = probe("A");
    Probe& kid = probe("Kid", &a.transform());
    // Taken before the destroy, to show below that the raw pointer stays readable until the frame
    // ends, while the references already read null.
    GameObject* raw = &a.gameObject();
    Ref<GameObject> object(raw);
    Ref<Probe> component(&a);
    Ref<Probe> childComponent(&kid);

    world.destroyImmediate(*raw);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childComponent);
    // Being dead and being freed are two separate steps: the object reports itself as ended while
    // its memory is still there.
    EXPECT_FALSE(raw->alive());
    // Code still holding the raw pointer during this frame reads freed-later memory, not freed.
    EXPECT_EQ(raw->name(), "A");
    EXPECT_EQ(world.find("A"), nullptr);
    // The end of a frame is where the lingering memory is given back.
    world.frame(1.0 / 60);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(ObjectLifetimeTest, destroyingAComponentLeavesRefsToItsObjectAndSiblingsIntact) {
    Probe& a = probe("A");
    auto* marker = static_cast<Marker*>(a.gameObject().addComponent("Marker"));
    Ref<Probe> probeRef(&a);
    Ref<Marker> markerRef(marker);
    Ref<GameObject> object(&a.gameObject());
    // Destroys the component, not its object; the overload is chosen by the argument's type.
    world.destroy(a);
    frames(1);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(markerRef.get(), marker);
    // Goes through the marker for the expected address, because the probe behind a no longer
    // exists at this point.
    EXPECT_EQ(object.get(), &marker->gameObject());
}

TEST_F(ObjectLifetimeTest, slotOfADestroyedObjectTakenAgainDoesNotReviveOldRefs) {
    GameObject& a = world.createObject("A");
    // Copied now, since a itself must not be touched once its memory has been given back.
    const Handle old = a.handle();
    Ref<GameObject> ref(&a);
    world.destroyImmediate(a);
    frames(1); // A's memory and its handle slot go back

    GameObject& b = world.createObject("B");
    // An assertion of the test's own precondition: with a different slot the checks below would
    // pass without proving anything.
    ASSERT_EQ(b.handle().index, old.index) << "the test needs the slot to be reused";
    // The index alone cannot tell the two objects apart. The generation changes with each new use
    // of the slot, and this is what makes old handles and references read as dead.
    EXPECT_NE(b.handle().generation, old.generation);
    EXPECT_FALSE(Object::isAlive(old));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(&b));
}

TEST_F(ObjectLifetimeTest, pendingTimedDestroyOfAnEndedObjectSparesTheObjectInItsSlot) {
    GameObject& a = world.createObject("A");
    const Handle old = a.handle();
    // Due after 0.05 s, about three frames, but the object ends before that. The request must then
    // lapse and not hit whatever sits in the slot by then.
    world.destroy(a, 0.05f);
    world.destroyImmediate(a);
    frames(1);
    Probe& b = probe("B");
    ASSERT_EQ(b.gameObject().handle().index, old.index) << "the test needs the slot to be reused";
    // Ten frames run well past the due time of the stale request.
    frames(10);
    EXPECT_TRUE(b.gameObject().alive());
    EXPECT_TRUE(entriesOf("B:OnDestroy").empty()) << testing::PrintToString(journal());
}

// --- timed destroys --------------------------------------------------------------------------

struct TimedCase {
    const char* name;
    float delay;
    // Scales the time the delay is measured in: at 0.5 a delay takes twice as many frames.
    float timeScale;
    std::optional<uint64_t> destroyFrame; // requested after frame 2; 30 frames of 1/60 s
};

// Lets googletest print the row's name in messages instead of the raw bytes of the struct.
void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << c.name;
}

// 0.105 s is 6.3 frames of 1/60 s, so the seventh frame after frame 2 is the first at or past it:
// frame 9. At half speed it is 12.6 frames, hence frame 15. The delay lies between two frame ends,
// so rounding in the summed time cannot move the result by a frame.
const TimedCase timedCases[] = {
    {.name = "destroyedAtTheEndOfTheFirstFrameAtOrAfterItsDelay",
     .delay = 0.105f,
     .timeScale = 1,
     .destroyFrame = 9},
    {.name = "delayFollowsScaledTime", .delay = 0.105f, .timeScale = 0.5f, .destroyFrame = 15},
    {.name = "pauseHoldsIt", .delay = 0.105f, .timeScale = 0, .destroyFrame = {}},
    {.name = "zeroDelayMeansTheEndOfTheNextFrame", .delay = 0, .timeScale = 1, .destroyFrame = 3},
    {.name = "negativeDelayCountsAsZero", .delay = -1, .timeScale = 1, .destroyFrame = 3},
};

// Takes the parameter from WithParamInterface because the fixture already inherits its test base
// through ObjectLifetimeTest.
class TimedDestroyTest : public ObjectLifetimeTest,
                         public testing::WithParamInterface<TimedCase> {};

TEST_P(TimedDestroyTest, objectLivesAndUpdatesUntilTheEndOfItsDueFrame) {
    const TimedCase& c = GetParam();
    world.time().setTimeScale(c.timeScale);
    std::optional<uint64_t> destroyed;
    uint64_t lastUpdate = 0;
    Probe& p = probe("P", nullptr, [&](Probe& p) {
        // Both callbacks note the frame number they run in, so the test can compare the last
        // update with the frame of the destroy.
        p.on(Hook::Update, [&](Probe& self) { lastUpdate = self.time().frameCount(); });
        p.on(Hook::OnDestroy, [&](Probe& self) { destroyed = self.time().frameCount(); });
    });
    // Makes frame 2 the one the delays in the table are counted from.
    frames(2);
    world.destroy(p.gameObject(), c.delay);
    frames(30);
    EXPECT_EQ(destroyed, c.destroyFrame);
    if (c.destroyFrame) {
        // The object still gets its Update in the frame it ends in, because the teardown comes
        // after the updates.
        EXPECT_EQ(lastUpdate, *c.destroyFrame);
    }
    EXPECT_EQ(world.objectCount(), c.destroyFrame ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedDestroyTest, testing::ValuesIn(timedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectLifetimeTest, timedDestroyOfAComponentLeavesItsObject) {
    Probe& p = probe("P");
    p.gameObject().addComponent("Marker");
    Ref<GameObject> object(&p.gameObject());
    world.destroy(p, 0.105f);
    // Six frames are 0.1 s, just short of the delay; the seventh reaches 0.117 s and passes it.
    frames(6);
    EXPECT_NE(object->getComponent<Probe>(), nullptr);
    frames(1);
    EXPECT_EQ(object->getComponent<Probe>(), nullptr);
    EXPECT_NE(object->getComponent<Marker>(), nullptr);
    EXPECT_EQ(entriesOf("P:OnDestroy").size(), 1u);
}

TEST_F(ObjectLifetimeTest, objectDestroyedTwiceEndsOnceAtTheEarlierTime) {
    Probe& late = probe("Late");
    world.destroy(late.gameObject(), 0.5f);
    // The second request is earlier than the first and wins. The first one stays behind and must
    // find nothing to do when its time comes.
    world.destroy(late.gameObject(), 0.105f);
    Probe& now = probe("Now");
    world.destroy(now.gameObject(), 0.105f);
    // A plain destroy after a timed one brings the end forward to this frame.
    world.destroy(now.gameObject());
    frames(1);
    EXPECT_EQ(entriesOf("Now:OnDestroy").size(), 1u);
    EXPECT_TRUE(entriesOf("Late:OnDestroy").empty());
    // With the frame above this makes seven, which is past 0.105 s.
    frames(6);
    EXPECT_EQ(entriesOf("Late:OnDestroy").size(), 1u);
    // Runs past 0.5 s, when the first request for Late would be due; OnDestroy must not run a
    // second time.
    frames(30);
    EXPECT_EQ(entriesOf("Late:OnDestroy").size(), 1u);
}

// --- hierarchies -----------------------------------------------------------------------------

TEST_F(ObjectLifetimeTest, destroyingAParentEndsItsWholeSubtree) {
    Probe& parent = probe("Parent");
    Probe& child = probe("Child", &parent.transform());
    Probe& grandchild = probe("Grandchild", &child.transform());
    GameObject& asleep = world.createObject("Asleep", &parent.transform());
    // An inactive object in the subtree must go too, although it takes no part in the frame.
    asleep.setActive(false);
    Ref<Probe> refs[] = {&parent, &child, &grandchild};
    Ref<GameObject> asleepRef(&asleep);
    Probe& bystander = probe("Bystander");
    frames(1);
    // Drops the entries from waking and starting, so what follows comes from the destroy alone.
    journal().clear();

    world.destroy(parent.gameObject());
    frames(1);
    for (const Ref<Probe>& r : refs)
        EXPECT_FALSE(r);
    EXPECT_FALSE(asleepRef);
    EXPECT_EQ(entriesOf("Parent:OnDestroy").size(), 1u);
    EXPECT_EQ(entriesOf("Child:OnDestroy").size(), 1u);
    EXPECT_EQ(entriesOf("Grandchild:OnDestroy").size(), 1u);
    EXPECT_EQ(world.objectCount(), 1u);
    // The bystander is a root of its own and remains as the sole one.
    EXPECT_EQ(world.roots(), (std::vector<GameObject*>{&bystander.gameObject()}));
}

TEST_F(ObjectLifetimeTest, destroyingAChildLeavesTheParentAndTheOtherChildren) {
    Probe& parent = probe("Parent");
    Probe& left = probe("Left", &parent.transform());
    Probe& right = probe("Right", &parent.transform());
    world.destroy(left.gameObject());
    EXPECT_EQ(parent.transform().childCount(), 2u); // until the end of the frame
    frames(1);
    EXPECT_EQ(parent.transform().childCount(), 1u);
    EXPECT_EQ(parent.transform().child(0), &right.transform());
    // The path lookup must agree with the child list: the name is free again once the frame has
    // ended.
    EXPECT_EQ(world.find("Parent/Left"), nullptr);
    EXPECT_EQ(world.find("Parent/Right"), &right.gameObject());
    EXPECT_TRUE(parent.gameObject().alive());
}

// --- the instance slot -----------------------------------------------------------------------

// A manager with the usual pattern: the first to wake takes the slot, a later copy stands down.
class Manager : public Component {
public:
    // A function-local static, created on first use and shared by all managers. It outlives the
    // world of a single test.
    static InstanceSlot<Manager>& slot() {
        static InstanceSlot<Manager> instance;
        return instance;
    }
    // Remembers the outcome of the claim, so a test can still read it after the slot has changed
    // hands.
    bool holder = false;

protected:
    void awake() override {
        // claim reports whether this manager holds the slot now. A loser asks for a plain destroy,
        // which takes effect at the end of the frame, so it can still be inspected until then.
        holder = slot().claim(this);
        if (!holder)
            world().destroy(gameObject());
    }
};

class InstanceSlotTest : public ObjectLifetimeTest {
protected:
    void SetUp() override {
        ObjectLifetimeTest::SetUp();
        // A manager from an earlier test may have left its mark in the static slot, so each test
        // starts from an empty one.
        Manager::slot().clear();
    }
    Manager& spawnManager(const std::string& name) {
        // Adding the component to an active object wakes it before the call returns, so the claim
        // has been decided by the time the caller gets the reference.
        return *world.createObject(name).addComponent<Manager>();
    }
};

TEST_F(InstanceSlotTest, firstManagerToWakeHoldsTheSlotAndALaterCopyStandsDown) {
    Manager& first = spawnManager("First");
    Manager& copy = spawnManager("Copy");
    EXPECT_TRUE(first.holder);
    EXPECT_FALSE(copy.holder);
    EXPECT_EQ(Manager::slot().get(), &first);
    EXPECT_TRUE(Manager::slot().holds(&first));
    EXPECT_FALSE(Manager::slot().holds(&copy));
    // The copy's own destroy request from awake comes into effect here.
    frames(1);
    EXPECT_EQ(world.find("Copy"), nullptr);
    EXPECT_EQ(Manager::slot().get(), &first);
}

TEST_F(InstanceSlotTest, destroyedHolderLeavesTheSlotFreeForTheNextToWake) {
    // Both ways of destroying must free the slot; they differ in when this happens, at once or at
    // the end of the frame.
    for (bool immediately : {false, true}) {
        SCOPED_TRACE(immediately ? "destroyImmediate" : "destroy");
        Manager::slot().clear();
        Manager& first = spawnManager("First");
        if (immediately) {
            world.destroyImmediate(first.gameObject());
        } else {
            world.destroy(first.gameObject());
            EXPECT_TRUE(Manager::slot().holds(&first)); // until the end of the frame
            frames(1);
        }
        // Nobody called clear: the slot notices by itself that its holder has ended.
        EXPECT_TRUE(Manager::slot().empty());
        EXPECT_FALSE(Manager::slot());
        EXPECT_EQ(Manager::slot().get(), nullptr);

        Manager& next = spawnManager("Next");
        EXPECT_TRUE(next.holder);
        EXPECT_EQ(Manager::slot().get(), &next);
        // Removes the second manager, so the next round starts without one.
        world.destroyImmediate(next.gameObject());
        frames(1);
    }
}

TEST_F(InstanceSlotTest, setReplacesTheHolderAndClearEmptiesTheSlot) {
    Manager& first = spawnManager("First");
    Manager& other = *world.createObject("Other", nullptr, false).addComponent<Manager>();
    InstanceSlot<Manager>& slot = Manager::slot();
    // A claim does not push out a living holder, whereas set below replaces it without asking.
    EXPECT_FALSE(slot.claim(&other));
    slot.set(&other);
    EXPECT_TRUE(slot.holds(&other));
    EXPECT_FALSE(slot.holds(&first));
    // Null is never the holder, so a caller with a null pointer does not take itself for the
    // instance.
    EXPECT_FALSE(slot.holds(nullptr));
    slot.clear();
    EXPECT_TRUE(slot.empty());
    EXPECT_FALSE(slot.claim(nullptr)); // nothing to hold: still empty
    EXPECT_TRUE(slot.empty());
}

// An interface that owns the slot, as a lower game folder declares one, with two implementations;
// the first reads the slot as its own type through a view.
class Pointer : public Component {
public:
    static InstanceSlot<Pointer>& slot() {
        static InstanceSlot<Pointer> instance;
        return instance;
    }
};
class Arrow final : public Pointer {
public:
    static InstanceSlotView<Arrow, Pointer>& view() {
        static InstanceSlotView<Arrow, Pointer> instance{slot()};
        return instance;
    }
};
class Beacon final : public Pointer {};

TEST_F(InstanceSlotTest, aViewReadsTheInterfacesSlotAsItsOwnTypeAndNothingElse) {
    Pointer::slot().clear();
    Arrow& arrow = *world.createObject("Arrow").addComponent<Arrow>();
    Beacon& beacon = *world.createObject("Beacon").addComponent<Beacon>();
    InstanceSlotView<Arrow, Pointer>& view = Arrow::view();

    EXPECT_TRUE(view.claim(&arrow));
    EXPECT_EQ(Pointer::slot().get(), &arrow) << "the view writes the interface's slot";
    EXPECT_EQ(view.get(), &arrow);
    EXPECT_TRUE(view.holds(&arrow));

    Pointer::slot().set(&beacon);
    EXPECT_EQ(view.get(), nullptr) << "another implementation reads as empty through the view";
    EXPECT_TRUE(view.empty());
    EXPECT_FALSE(view);
    EXPECT_FALSE(view.claim(&arrow)) << "the slot is taken";

    view.set(&arrow);
    world.destroyImmediate(arrow.gameObject());
    EXPECT_TRUE(view.empty());
    EXPECT_TRUE(Pointer::slot().empty()) << "one holder: destroyed for both";
}

// --- finding objects -------------------------------------------------------------------------

// Level                    active
//   Door                   tag Exit
//   Vault                  inactive
//     Lamp                 tag Loot, Marker (inactive in the hierarchy)
// Shelf                    inactive
//   Crate                  tag Loot, Marker
// Level                    a second root of the same name
//   Lamp                   tag Loot, Marker
//   Exit
class FindTest : public ObjectLifetimeTest {
protected:
    // Builds the tree drawn above. Creation order counts, as the searches go through the roots and
    // children in that order.
    void SetUp() override {
        ObjectLifetimeTest::SetUp();
        GameObject& level = add("Level", nullptr);
        add("Level/Door", &level).setTag("Exit");
        GameObject& vault = add("Level/Vault", &level);
        // Switching off Vault leaves Lamp's own flag alone but makes it inactive in the hierarchy,
        // which is what the searches look at.
        vault.setActive(false);
        GameObject& lamp = add("Level/Vault/Lamp", &vault);
        lamp.setTag("Loot");
        lamp.addComponent("Marker");
        GameObject& shelf = add("Shelf", nullptr);
        shelf.setActive(false);
        GameObject& crate = add("Shelf/Crate", &shelf);
        crate.setTag("Loot");
        crate.addComponent("Marker");
        // Two roots are both named Level, so the second gets a key of its own that differs from
        // its object name.
        GameObject& level2 = add("Level(2)", nullptr, "Level");
        GameObject& lamp2 = add("Level(2)/Lamp", &level2);
        lamp2.setTag("Loot");
        lamp2.addComponent("Marker");
        add("Level(2)/Exit", &level2);
    }

    // The key of a found object, "" for none.
    std::string keyOf(const GameObject* o) const {
        if (!o)
            return "";
        for (const auto& [key, object] : objects)
            if (object == o)
                return key;
        // An object outside the map gives a text no row expects, so a wrong find fails with a
        // readable message.
        return "<unknown>";
    }

    // Maps the unique keys of the drawing to the objects. The pointers do not own anything; the
    // world does.
    std::map<std::string, GameObject*> objects;

private:
    GameObject& add(const std::string& key, GameObject* parent, std::string name = {}) {
        // Without a given name the last part of the key is used: "Level/Vault/Lamp" gives "Lamp".
        // For "Shelf" rfind returns npos, and npos + 1 wraps to 0, so the whole key is taken.
        if (name.empty())
            name = key.substr(key.rfind('/') + 1);
        GameObject& o =
            world.createObject(std::move(name), parent ? &parent->transform() : nullptr);
        objects[key] = &o;
        return o;
    }
};

struct FindCase {
    const char* name;
    // Receives the world as an argument because the table is built before any fixture exists.
    std::function<GameObject*(World&)> query;
    const char* found; // key in FindTest::objects, "" for none
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

// Turns a component search into an object result, passing a failed search on as null, so that all
// rows can be compared the same way.
GameObject* ownerOf(Component* c) {
    return c ? &c->gameObject() : nullptr;
}

// find follows a path from a root and ignores whether objects are active. The searches by name,
// tag and type walk the tree depth first and skip inactive objects unless told otherwise. For
// "Level/Exit" the first Level has no such child, so the search has to go on to the second.
const FindCase findCases[] = {
    {.name = "findTakesARootThenChildNames",
     .query = [](World& w) { return w.find("Level/Door"); },
     .found = "Level/Door"},
    {.name = "findAcceptsALeadingSlash",
     .query = [](World& w) { return w.find("/Level/Door"); },
     .found = "Level/Door"},
    {.name = "findOfARootNameTakesTheFirstSuchRoot",
     .query = [](World& w) { return w.find("Level"); },
     .found = "Level"},
    {.name = "findTriesEveryRootOfTheName",
     .query = [](World& w) { return w.find("Level/Exit"); },
     .found = "Level(2)/Exit"},
    {.name = "findReachesInactiveObjects",
     .query = [](World& w) { return w.find("Level/Vault/Lamp"); },
     .found = "Level/Vault/Lamp"},
    {.name = "findReachesUnderAnInactiveRoot",
     .query = [](World& w) { return w.find("Shelf/Crate"); },
     .found = "Shelf/Crate"},
    {.name = "findDoesNotTakeAChildNameForARoot",
     .query = [](World& w) { return w.find("Door"); },
     .found = ""},
    {.name = "findOfAMissingChildIsNull",
     .query = [](World& w) { return w.find("Level/Window"); },
     .found = ""},
    {.name = "findByNameSkipsInactiveObjects",
     .query = [](World& w) { return w.findByName("Lamp"); },
     .found = "Level(2)/Lamp"},
    {.name = "findByNameWithInactiveGoesDepthFirstOverTheRootsInOrder",
     .query = [](World& w) { return w.findByName("Lamp", true); },
     .found = "Level/Vault/Lamp"},
    {.name = "findByNameOfAnObjectUnderAnInactiveRootIsNull",
     .query = [](World& w) { return w.findByName("Crate"); },
     .found = ""},
    {.name = "findByNameWithInactiveReachesUnderAnInactiveRoot",
     .query = [](World& w) { return w.findByName("Crate", true); },
     .found = "Shelf/Crate"},
    {.name = "findWithTagTakesTheFirstActiveObject",
     .query = [](World& w) { return w.findWithTag("Loot"); },
     .found = "Level(2)/Lamp"},
    {.name = "findWithAnUnusedTagIsNull",
     .query = [](World& w) { return w.findWithTag("Respawn"); },
     .found = ""},
    {.name = "findObjectOfTypeSkipsInactiveObjects",
     .query = [](World& w) { return ownerOf(w.findObjectOfType<Marker>()); },
     .found = "Level(2)/Lamp"},
    {.name = "findObjectOfTypeWithInactiveTakesTheFirstDepthFirst",
     .query = [](World& w) { return ownerOf(w.findObjectOfType<Marker>(true)); },
     .found = "Level/Vault/Lamp"},
    {.name = "findObjectOfATypeNobodyHasIsNull",
     .query = [](World& w) { return ownerOf(w.findObjectOfType<Probe>(true)); },
     .found = ""},
};

class FindQueryTest : public FindTest, public testing::WithParamInterface<FindCase> {};

TEST_P(FindQueryTest, findsTheExpectedObject) {
    const FindCase& c = GetParam();
    EXPECT_EQ(keyOf(c.query(world)), c.found);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindQueryTest, testing::ValuesIn(findCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindTest, findAllGathersActiveMatchesInDepthFirstOrder) {
    std::vector<GameObject*> tagged;
    world.findAllWithTag("Loot", tagged);
    // Three objects carry the tag, but Lamp under Vault and Crate under Shelf are inactive in the
    // hierarchy.
    EXPECT_EQ(tagged, (std::vector<GameObject*>{objects["Level(2)/Lamp"]}));

    std::vector<Marker*> active, all;
    world.findObjectsOfType(active);
    world.findObjectsOfType(all, true);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(keyOf(&active[0]->gameObject()), "Level(2)/Lamp");
    std::vector<std::string> allKeys;
    for (Marker* m : all)
        allKeys.push_back(keyOf(&m->gameObject()));
    // Depth first with the roots in creation order: everything under the first Level comes before
    // Shelf, and the second Level comes last.
    EXPECT_EQ(allKeys,
              (std::vector<std::string>{"Level/Vault/Lamp", "Shelf/Crate", "Level(2)/Lamp"}));
}

TEST_F(FindTest, activatingAnObjectMakesItFindable) {
    // This makes Lamp active in the hierarchy. It now comes before the one under the second Level
    // and takes over as the first match.
    objects["Level/Vault"]->setActive(true);
    EXPECT_EQ(keyOf(world.findByName("Lamp")), "Level/Vault/Lamp");
    EXPECT_EQ(keyOf(world.findWithTag("Loot")), "Level/Vault/Lamp");
}

TEST_F(FindTest, immediatelyDestroyedObjectsAreNotFound) {
    // No frame runs in this test, so the searches have to leave the object out while its memory
    // may still be around.
    world.destroyImmediate(*objects["Level(2)/Lamp"]);
    EXPECT_EQ(world.find("Level/Lamp"), nullptr);
    // The other Lamp is under the inactive Vault and does not count for this search.
    EXPECT_EQ(world.findByName("Lamp"), nullptr);
    EXPECT_EQ(world.findWithTag("Loot"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(keyOf(world.find("Level/Exit")), "Level(2)/Exit");
}

// --- instantiating templates -----------------------------------------------------------------

// Notes the world position its object has when it wakes.
class PoseRecorder : public Component {
public:
    // Static because the recorders are created by the world and a test has no handle on them
    // beforehand. The fixture clears the list before each test.
    static std::vector<Vector3>& seen() {
        static std::vector<Vector3> positions;
        return positions;
    }

protected:
    // Records the position during awake itself, which shows whether the pose was set before or
    // after waking.
    void awake() override { seen().push_back(transform().position()); }
};

// Built here and used directly, without a registry lookup. Being static, it stays valid for the
// descriptions that hold a pointer to it.
const TypeInfo& poseRecorderType() {
    static const TypeInfo type = [] {
        TypeInfo t;
        t.name = "PoseRecorder";
        t.create = [] { return std::unique_ptr<Component>(new PoseRecorder()); };
        return t;
    }();
    return type;
}

ComponentDesc componentDesc(const TypeInfo* type, nlohmann::json fields, std::string pointer) {
    ComponentDesc d;
    d.type = type;
    d.fields = std::move(fields);
    d.pointer = std::move(pointer);
    return d;
}

ComponentDesc probeDesc(nlohmann::json fields = nlohmann::json::object()) {
    // Overrides whatever the caller passed, so that copies made from templates do not write ticks
    // to the journal either.
    fields["logTicks"] = false;
    return componentDesc(TypeRegistry::global().find("Probe"), fields, "/probe");
}

// Crate at (1, 2, 3) with a Probe and a PoseRecorder; its child Lid one metre ahead with a Probe.
std::unique_ptr<Template> crateTemplate(nlohmann::json crateFields = nlohmann::json::object()) {
    auto t = std::make_unique<Template>();
    t->name = "Crate";
    t->file = "templates/Crate.json";
    t->root.name = "Crate";
    t->root.position = {1, 2, 3};
    // The given fields go to the crate's own probe; the lid gets one with the defaults.
    t->root.components = {probeDesc(std::move(crateFields)),
                          componentDesc(&poseRecorderType(), nlohmann::json::object(), "/pose")};
    ObjectDesc lid;
    lid.name = "Lid";
    // Relative to the crate, so at the template pose the lid ends up at (1, 2, 4) in the world.
    lid.position = {0, 0, 1};
    lid.components = {probeDesc()};
    t->root.children = {lid};
    return t;
}

class InstantiateTest : public ObjectLifetimeTest {
protected:
    void SetUp() override {
        ObjectLifetimeTest::SetUp();
        PoseRecorder::seen().clear();
        crate = crateTemplate(); // after the base set-up has registered the test types
    }
    std::unique_ptr<Template> crate;
};

TEST_F(InstantiateTest, instantiateBuildsAFreshAwakeCopyAtTheTemplatePose) {
    GameObject* a = world.instantiate(*crate);
    ASSERT_NE(a, nullptr);
    // No frame has run yet: waking and enabling happen inside instantiate, the parent before its
    // child. Start is left to the first frame, as checked at the end.
    EXPECT_EQ(journal(), (Journal{"Crate:Awake", "Crate:OnEnable", "Lid:Awake", "Lid:OnEnable"}));
    EXPECT_EQ(world.roots().back(), a);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(near(a->transform().position(), {1, 2, 3}));
    Transform* lid = a->transform().find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_TRUE(near(lid->position(), {1, 2, 4}));

    GameObject* b = world.instantiate(*crate);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(b->transform().find("Lid"), lid);
    // Two copies of two objects each; the template itself does not count as an object in the
    // world.
    EXPECT_EQ(world.objectCount(), 4u);
    frames(1);
    EXPECT_EQ(entriesOf("Crate:Start").size(), 2u);
}

TEST_F(InstantiateTest, underAParentTheTemplatePoseIsLocalToIt) {
    GameObject& truck = world.createObject("Truck");
    truck.transform().setPosition({10, 0, 0});
    GameObject* a = world.instantiate(*crate, &truck.transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &truck.transform());
    EXPECT_TRUE(near(a->transform().localPosition(), {1, 2, 3}));
    // The template position is added to the parent's: 10 + 1 = 11 on x.
    EXPECT_TRUE(near(a->transform().position(), {11, 2, 3}));
    EXPECT_EQ(world.roots(), (std::vector<GameObject*>{&truck}));
    EXPECT_EQ(world.find("Truck/Crate/Lid"), &a->transform().find("Lid")->gameObject());
}

TEST_F(InstantiateTest, givenPoseIsTheWorldPoseAndAwakeAlreadySeesIt) {
    const Quaternion quarterTurn = Quaternion::euler(0, 90, 0);
    GameObject* a = world.instantiate(*crate, {5, 0, 0}, quarterTurn);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(near(a->transform().position(), {5, 0, 0}));
    EXPECT_TRUE(sameRotation(a->transform().rotation(), quarterTurn));
    EXPECT_TRUE(near(a->transform().find("Lid")->position(), {6, 0, 0})); // ahead is now right
    ASSERT_EQ(PoseRecorder::seen().size(), 1u);
    // The pose must be in place before awake runs. Moving the copy afterwards would have recorded
    // the template position (1, 2, 3) here.
    EXPECT_TRUE(near(PoseRecorder::seen()[0], {5, 0, 0}));
}

TEST_F(InstantiateTest, givenPoseUnderAParentIsStillTheWorldPose) {
    GameObject& truck = world.createObject("Truck");
    // The parent is both moved and turned, so using the given pose as a local one would give a
    // different position and rotation.
    truck.transform().setPositionAndRotation({10, 0, 0}, Quaternion::euler(0, 90, 0));
    GameObject* a =
        world.instantiate(*crate, {5, 0, 0}, Quaternion::identity(), &truck.transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &truck.transform());
    EXPECT_TRUE(near(a->transform().position(), {5, 0, 0}));
    EXPECT_TRUE(sameRotation(a->transform().rotation(), Quaternion::identity()));
    ASSERT_EQ(PoseRecorder::seen().size(), 1u);
    EXPECT_TRUE(near(PoseRecorder::seen()[0], {5, 0, 0}));
}

TEST_F(InstantiateTest, copyUnderAnInactiveParentWakesOnlyWhenTheParentActivates) {
    GameObject& shelf = world.createObject("Shelf");
    shelf.setActive(false);
    GameObject* a = world.instantiate(*crate, &shelf.transform());
    ASSERT_NE(a, nullptr);
    // Nothing may wake yet, since the copy is inactive through its parent although its own flag is
    // set.
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
    shelf.setActive(true);
    // Activating the parent gives the same calls in the same order as a direct instantiate, just
    // later.
    EXPECT_EQ(journal(), (Journal{"Crate:Awake", "Crate:OnEnable", "Lid:Awake", "Lid:OnEnable"}));
}

TEST_F(InstantiateTest, referenceInsideTheTemplatePointsIntoTheNewCopy) {
    auto linked = crateTemplate({{"target", "./Lid"}});
    GameObject* a = world.instantiate(*linked);
    GameObject* b = world.instantiate(*linked);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The path starting with a dot is resolved from the copy's own root, so each crate points at
    // its own lid and not at that of the first copy.
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), &a->transform().find("Lid")->gameObject());
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), &b->transform().find("Lid")->gameObject());
}

TEST_F(InstantiateTest, templateWithAnUnresolvableReferenceInstantiatesNothing) {
    auto broken = crateTemplate({{"target", "/Nowhere"}});
    // Has to exist before the failing calls, so that their messages end up in it.
    LogCapture log;
    EXPECT_EQ(world.instantiate(*broken), nullptr);
    // The overload with a pose must fail in the same way as the plain one.
    EXPECT_EQ(world.instantiate(*broken, {1, 1, 1}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log.contains("cannot instantiate \"Crate\""))
        << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("Nowhere"));
    EXPECT_TRUE(journal().empty()) << "nothing of a failed copy may wake";
    EXPECT_TRUE(PoseRecorder::seen().empty());
    EXPECT_TRUE(world.roots().empty());
    // The roots are empty at once, but the count is checked after a frame, when the memory of
    // ended objects has been given back.
    frames(1);
    EXPECT_EQ(world.objectCount(), 0u);
}

// --- scene switches --------------------------------------------------------------------------

TEST_F(ObjectLifetimeTest, unloadEndsEveryObjectButTheRootsMarkedToSurvive) {
    Probe& keep = probe("Keep");
    Probe& keepChild = probe("KeepChild", &keep.transform());
    world.dontDestroyOnLoad(keep.gameObject());
    GameObject& holder = world.createObject("Holder");
    Probe& marked = probe("Marked", &holder.transform());
    world.dontDestroyOnLoad(marked.gameObject()); // marks its root: the whole hierarchy stays
    Probe& gone = probe("Gone");
    Probe& goneKid = probe("GoneKid", &gone.transform());
    world.destroy(gone.gameObject(), 0.5f); // a pending timed destroy of an ended object
    // Asked for before the switch on an object that survives it, to check that the unload does not
    // drop such requests.
    world.destroy(keepChild.gameObject(), 0.105f);
    Ref<Probe> goneRef(&gone), goneKidRef(&goneKid);
    frames(1);
    const int scene = world.currentSceneId();
    // Leaves out the entries from waking and starting, so the comparison below sees the unload
    // alone.
    journal().clear();

    world.unloadSceneObjects();
    // The whole hierarchy is disabled first and destroyed afterwards, so each OnDestroy runs when
    // all of its objects are already disabled.
    EXPECT_EQ(journal(), (Journal{"Gone:OnDisable", "GoneKid:OnDisable", "Gone:OnDestroy",
                                  "GoneKid:OnDestroy"}));
    EXPECT_FALSE(goneRef);
    EXPECT_FALSE(goneKidRef);
    EXPECT_EQ(world.roots(), (std::vector<GameObject*>{&keep.gameObject(), &holder}));
    // Keep, KeepChild, Holder and Marked. No frame is needed for the others to be gone from the
    // count.
    EXPECT_EQ(world.objectCount(), 4u);
    EXPECT_TRUE(keep.isActiveAndEnabled());
    EXPECT_TRUE(marked.isActiveAndEnabled());
    EXPECT_TRUE(holder.survivesSceneLoad());
    // Each unload moves the scene id on by one, and objects created from now on carry the new id.
    EXPECT_EQ(world.currentSceneId(), scene + 1);
    EXPECT_EQ(world.createObject("New").sceneId(), scene + 1);

    // The survivor's own pending destroy still comes due.
    frames(6);
    // One frame before the unload and six after it make seven, which is past the delay of 0.105 s.
    EXPECT_EQ(entriesOf("KeepChild:OnDestroy").size(), 1u);
    EXPECT_TRUE(keep.gameObject().alive());

    // Survivors stay survivors through the next switch too; the new scene's objects do not.
    journal().clear();
    world.unloadSceneObjects();
    EXPECT_EQ(world.roots(), (std::vector<GameObject*>{&keep.gameObject(), &holder}));
    // Keep must not notice the switch: neither a disable nor a new enable may be logged for it.
    EXPECT_TRUE(entriesOf("Keep").empty());
}

TEST_F(ObjectLifetimeTest, objectSpawnedByADestroyCallbackDuringUnloadDoesNotReachTheNextScene) {
    // The callback creates a new root while the unload is already going through the objects, so a
    // single pass over a list made at the start would miss it.
    probe("Barrel", nullptr,
          [&](Probe& p) { p.on(Hook::OnDestroy, [&](Probe&) { world.createObject("Debris"); }); });
    world.unloadSceneObjects();
    // Includes inactive objects, so debris that was merely switched off would be found and fail
    // the test.
    EXPECT_EQ(world.findByName("Debris", true), nullptr);
    EXPECT_TRUE(world.roots().empty());
}

} // namespace
} // namespace vyr::test
