/*
 * Checks how a Transform turns its local position, rotation and scale into a world pose and back,
 * and how the object tree behaves when it is re-parented, reordered or searched. The tests build
 * small trees through make in the inherited world, change a transform or two and compare the
 * result with known values. Euler angles, re-parenting and space conversions run from case tables,
 * one test per row. The numbers rest on one convention: x is right, y is up, z is forward, and a
 * positive yaw turns forward towards right. The last test covers cached poses along a chain of 40
 * links.
 */
#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <optional>

namespace vyr::test {
namespace {

// Some tests count or index the world's roots, so the inherited world has to start without objects
// of its own.
class TransformTest : public EngineTest {
protected:
    // A null parent makes the object a root. Tests keep several of these references while creating
    // more objects, so creating an object must not move the transforms that already exist.
    Transform& make(const std::string& name, Transform* parent = nullptr) {
        return world.createObject(name, parent).transform();
    }
};

// --- Euler angles --------------------------------------------------------------------------

struct EulerCase {
    const char* name;
    // Degrees, with pitch in x, yaw in y and roll in z.
    Vector3 euler;
    Vector3 forward; // where the object's forward points afterwards
    // Needed beside forward, because a roll leaves forward where it was and shows only in right
    // and up.
    Vector3 right;
    std::optional<Vector3> readBack; // none at the poles, where yaw and roll merge
};

// The rows with two angles pin the order of rotation. For {0, 90, 90} the roll first lifts right
// to (0, 1, 0) and the yaw about y then leaves it there; with yaw first, right would end at (0, 0,
// -1). In the last row -20, 400 and -45 wrap to 340, 40 and 315, and its directions are computed
// from the wrapped yaw of 40.
const EulerCase eulerCases[] = {
    {.name = "yawTurnsForwardTowardsRight",
     .euler = {0, 90, 0},
     .forward = {1, 0, 0},
     .right = {0, 0, -1},
     .readBack = Vector3{0, 90, 0}},
    {.name = "negativeYawReadsBackAboveOneEighty",
     .euler = {0, -90, 0},
     .forward = {-1, 0, 0},
     .right = {0, 0, 1},
     .readBack = Vector3{0, 270, 0}},
    {.name = "positivePitchLooksDown",
     .euler = {30, 0, 0},
     .forward = {0, -0.5f, 0.8660254f},
     .right = {1, 0, 0},
     .readBack = Vector3{30, 0, 0}},
    {.name = "negativePitchReadsBackNearThreeSixty",
     .euler = {-30, 0, 0},
     .forward = {0, 0.5f, 0.8660254f},
     .right = {1, 0, 0},
     .readBack = Vector3{330, 0, 0}},
    {.name = "rollTurnsRightTowardsUp",
     .euler = {0, 0, 90},
     .forward = {0, 0, 1},
     .right = {0, 1, 0},
     .readBack = Vector3{0, 0, 90}},
    {.name = "rollHappensBeforeYaw",
     .euler = {0, 90, 90},
     .forward = {1, 0, 0},
     .right = {0, 1, 0},
     .readBack = Vector3{0, 90, 90}},
    {.name = "rollHappensBeforePitch",
     .euler = {90, 0, 90},
     .forward = {0, -1, 0},
     .right = {0, 0, 1},
     .readBack = std::nullopt},
    {.name = "pitchHappensBeforeYaw",
     .euler = {90, 90, 0},
     .forward = {0, -1, 0},
     .right = {0, 0, -1},
     .readBack = std::nullopt},
    {.name = "allThreeReadBackInRange",
     .euler = {-20, 400, -45},
     .forward = Quaternion::euler(-20, 40, -45) * Vector3::forward(),
     .right = Quaternion::euler(-20, 40, -45) * Vector3::right(),
     .readBack = Vector3{340, 40, 315}},
};

class TransformEulerTest : public TransformTest, public testing::WithParamInterface<EulerCase> {};

TEST_P(TransformEulerTest, appliesRollThenPitchThenYawAndReadsBackInRange) {
    const EulerCase& c = GetParam();
    Transform& t = make("T");
    t.setEulerAngles(c.euler);
    EXPECT_TRUE(near(t.forward(), c.forward));
    EXPECT_TRUE(near(t.right(), c.right));
    // Forward cross right gives up in this left-handed frame: (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
    // Swapping the operands would give down.
    EXPECT_TRUE(near(t.up(), Vector3::cross(t.forward(), t.right())));

    const Vector3 back = t.eulerAngles();
    // The range is half open: 0 is allowed, while 360 must come back as 0.
    for (float angle : {back.x, back.y, back.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    // Different angle triples can describe one rotation, so the round trip is judged by the
    // rotation. This also covers the rows with a pitch of 90, which have no expected triple.
    EXPECT_TRUE(sameRotation(Quaternion::euler(back), t.rotation()));
    if (c.readBack) {
        EXPECT_TRUE(near(back, *c.readBack, 1e-3f));
    }
}

// The case name becomes the end of the test's name, so GoogleTest needs it to be unique in the
// table and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TransformEulerTest, testing::ValuesIn(eulerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- local and world pose ------------------------------------------------------------------

TEST_F(TransformTest, worldPoseComposesParentPositionRotationAndScale) {
    // The child's offset passes through the parent's scale, then rotation, then position: (1, 0,
    // 0) becomes (2, 0, 0), then (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    Transform& parent = make("Parent");
    parent.setLocalPosition({1, 2, 3});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("Child", &parent);
    child.setLocalPosition({1, 0, 0});
    child.setLocalEulerAngles({0, 90, 0});
    child.setLocalScale({1, 3, 1});

    EXPECT_TRUE(near(child.position(), {1, 2, 1}));
    EXPECT_TRUE(sameRotation(child.rotation(), Quaternion::euler(0, 180, 0)));
    // Scales multiply per axis: 2 times (1, 3, 1). The child's own yaw of 90 does not mix the axes
    // here.
    EXPECT_TRUE(near(child.lossyScale(), {2, 6, 2}));
    EXPECT_TRUE(near(child.forward(), {0, 0, -1}));
}

// Setting a world pose undoes the parent's position, rotation and scale in that order. (10, 0, -4)
// less the parent's position is (0, 0, -4), which is 4 along the parent's right, and halving it
// for the scale gives a local x of 2.
TEST_F(TransformTest, settingTheWorldPoseOfAChildSolvesItsLocalPose) {
    Transform& parent = make("Parent");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("Child", &parent);

    child.setPositionAndRotation({10, 0, -4}, Quaternion::euler(0, 0, 0));
    EXPECT_TRUE(near(child.localPosition(), {2, 0, 0}));
    // The parent's yaw of 90 has to be cancelled for the child to face world forward, hence -90.
    EXPECT_TRUE(sameRotation(child.localRotation(), Quaternion::euler(0, -90, 0)));
    EXPECT_TRUE(near(child.position(), {10, 0, -4}));
    EXPECT_TRUE(sameRotation(child.rotation(), Quaternion::identity()));
}

TEST_F(TransformTest, translateAndRotateWorkInSelfOrWorldSpace) {
    Transform& t = make("T");
    t.setEulerAngles({0, 90, 0});
    // Without a space argument the move follows the object's own axes, so one unit forward at yaw
    // 90 lands on world x.
    t.translate({0, 0, 1});
    EXPECT_TRUE(near(t.position(), {1, 0, 0}));
    t.translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(near(t.position(), {1, 0, 1}));

    // A turn in self space multiplies on the right of the current rotation, so the pitch happens
    // about the object's own x axis.
    t.rotate({30, 0, 0});
    EXPECT_TRUE(
        sameRotation(t.rotation(), Quaternion::euler(0, 90, 0) * Quaternion::euler(30, 0, 0)));
    // A turn in world space multiplies on the left instead. Putting it on the right would yaw
    // about the already pitched up axis and give another rotation.
    t.rotate(Vector3::up(), 90, Space::World);
    EXPECT_TRUE(
        sameRotation(t.rotation(), Quaternion::euler(0, 90, 0) * Quaternion::euler(0, 90, 0) *
                                       Quaternion::euler(30, 0, 0)));

    Transform& orbiter = make("Orbiter");
    orbiter.setPosition({1, 0, 0});
    // Orbiting moves the position around the point and turns the object by the same angle, so both
    // position and forward are checked.
    orbiter.rotateAround(Vector3::zero(), Vector3::up(), 90);
    EXPECT_TRUE(near(orbiter.position(), {0, 0, -1}));
    EXPECT_TRUE(near(orbiter.forward(), {1, 0, 0}));
}

// --- re-parenting --------------------------------------------------------------------------

struct ReparentCase {
    const char* name;
    // Passed on to setParent: true solves a new local pose so that the world pose stays, false
    // keeps the local numbers and lets the object jump.
    bool worldPositionStays;
    Vector3 position; // world, after
    Vector3 localPosition;
    Vector3 forward;    // world, after
    Vector3 lossyScale; // after
};

// The child starts as a root at (1, 0, 0), yaw 0, scale 1; the new parent is at (0, 0, 5),
// yawed 90 degrees, scaled 2.
const ReparentCase reparentCases[] = {
    {.name = "keepsTheWorldPose",
     .worldPositionStays = true,
     .position = {1, 0, 0},
     .localPosition = {2.5f, 0, 0.5f},
     .forward = {0, 0, 1},
     .lossyScale = {1, 1, 1}},
    {.name = "keepsTheLocalPose",
     .worldPositionStays = false,
     .position = {0, 0, 3},
     .localPosition = {1, 0, 0},
     .forward = {1, 0, 0},
     .lossyScale = {2, 2, 2}},
};

class TransformReparentTest : public TransformTest,
                              public testing::WithParamInterface<ReparentCase> {};

// To keep the world pose, (1, 0, 0) less (0, 0, 5) is (1, 0, -5); along the parent's right and
// forward that is 5 and 1, and halving gives (2.5, 0, 0.5). To keep the local pose, (1, 0, 0)
// scales to (2, 0, 0), turns to (0, 0, -2) and lands at (0, 0, 3).
TEST_P(TransformReparentTest, setParentKeepsTheRequestedPose) {
    const ReparentCase& c = GetParam();
    Transform& parent = make("Parent");
    parent.setPosition({0, 0, 5});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("Child");
    child.setPosition({1, 0, 0});
    ASSERT_TRUE(near(child.position(), {1, 0, 0})); // caches the pose before the move

    ASSERT_TRUE(child.setParent(&parent, c.worldPositionStays));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(near(child.position(), c.position));
    EXPECT_TRUE(near(child.localPosition(), c.localPosition));
    EXPECT_TRUE(near(child.forward(), c.forward));
    EXPECT_TRUE(near(child.lossyScale(), c.lossyScale));
    // The child was a root before the move, so it must leave the root list when it gets a parent.
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.find("Parent/Child"), &child.gameObject());
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformReparentTest, testing::ValuesIn(reparentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no second argument setParent keeps the world pose. The child sits at (0, 0, 5) + (0, 0, -1)
// = (0, 0, 4), and as a root its local position equals that.
TEST_F(TransformTest, unparentingMakesARootAndKeepsTheWorldPose) {
    Transform& parent = make("Parent");
    parent.setPosition({0, 0, 5});
    parent.setEulerAngles({0, 90, 0});
    Transform& child = make("Child", &parent);
    child.setLocalPosition({1, 0, 0});

    ASSERT_TRUE(child.setParent(nullptr));
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_TRUE(near(child.position(), {0, 0, 4}));
    EXPECT_TRUE(near(child.localPosition(), {0, 0, 4}));
    ASSERT_EQ(world.roots().size(), 2u);
    // A new root goes to the end of the root list, behind its former parent.
    EXPECT_EQ(world.roots()[1], &child.gameObject());
}

// Hanging A under C, or under itself, would close a loop in the tree, and walks up to the root
// would never end. setParent has to return false and leave the existing links as they were.
TEST_F(TransformTest, parentingUnderOwnDescendantIsRefused) {
    Transform& a = make("A");
    Transform& b = make("B", &a);
    Transform& c = make("C", &b);
    EXPECT_FALSE(a.setParent(&c));
    EXPECT_FALSE(a.setParent(&a));
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    // isChildOf looks through the whole line of ancestors: C is two levels below A.
    EXPECT_TRUE(c.isChildOf(a));
    EXPECT_FALSE(a.isChildOf(c));
    EXPECT_EQ(&c.root(), &a);
}

// --- children and paths --------------------------------------------------------------------

TEST_F(TransformTest, childrenKeepTheirOrderAndCanBeReordered) {
    Transform& root = make("Root");
    Transform& a = make("A", &root);
    Transform& b = make("B", &root);
    Transform& c = make("C", &root);
    EXPECT_EQ(root.children(), (std::vector<Transform*>{&a, &b, &c}));
    EXPECT_EQ(b.siblingIndex(), 1);

    c.setAsFirstSibling();
    EXPECT_EQ(root.children(), (std::vector<Transform*>{&c, &a, &b}));
    // The index is the place in the finished list. C leaves slot 0 of {C, A, B} and ends at slot
    // 1, giving {A, C, B}.
    c.setSiblingIndex(1);
    EXPECT_EQ(root.children(), (std::vector<Transform*>{&a, &c, &b}));
    a.setAsLastSibling();
    EXPECT_EQ(root.children(), (std::vector<Transform*>{&c, &b, &a}));
    EXPECT_EQ(root.child(0), &c);
    // An index past the end yields null; the valid ones here are 0 to 2.
    EXPECT_EQ(root.child(3), nullptr);

    Transform& other = make("Other");
    // Roots are siblings of each other too, so the second root has index 1 and can be moved to the
    // front.
    EXPECT_EQ(other.siblingIndex(), 1);
    other.setAsFirstSibling();
    EXPECT_EQ(world.roots().front(), &other.gameObject());
}

// A path is walked one name at a time, where ".." goes to the parent and "." stays. A name may
// contain a space, and any step that leads nowhere gives null.
TEST_F(TransformTest, findFollowsChildNamesAndRelativeSteps) {
    Transform& root = make("Root");
    Transform& body = make("Body", &root);
    Transform& wheel = make("Wheel FL", &body);
    Transform& door = make("Door", &root);
    world.createObject("Hidden", &root).setActive(false);

    EXPECT_EQ(root.find("Body/Wheel FL"), &wheel);
    EXPECT_EQ(root.find("Body"), &body);
    EXPECT_EQ(wheel.find("../../Door"), &door);
    EXPECT_EQ(body.find("./Wheel FL"), &wheel);
    EXPECT_NE(root.find("Hidden"), nullptr); // inactive objects are found too
    EXPECT_EQ(root.find("Body/Missing"), nullptr);
    EXPECT_EQ(root.find("Wheel FL"), nullptr); // only direct children at each step
    // A root has no parent to step up to.
    EXPECT_EQ(root.find(".."), nullptr);

    EXPECT_EQ(world.find("Root/Body/Wheel FL"), &wheel.gameObject());
    // One leading slash is accepted and changes nothing.
    EXPECT_EQ(world.find("/Root/Door"), &door.gameObject());
    EXPECT_EQ(world.find("Body"), nullptr); // paths start at a scene root
    EXPECT_EQ(wheel.gameObject().path(), "Root/Body/Wheel FL");
}

// --- conversions between spaces --------------------------------------------------------------

enum class Conversion { Point, Direction, Vector };

struct ConversionCase {
    const char* name;
    Conversion kind;
    Vector3 local;
    // The expected result of converting local; the same pair is used backwards for the inverse.
    Vector3 world;
};

// The transform sits at (10, 0, 0), yawed 90 degrees, scaled 2, under a parent at (0, 5, 0).
const ConversionCase conversionCases[] = {
    {.name = "pointsMoveRotateAndScale",
     .kind = Conversion::Point,
     .local = {1, 0, 0},
     .world = {10, 5, -2}},
    {.name = "pointsOffTheAxes",
     .kind = Conversion::Point,
     .local = {0, 1, 1},
     .world = {12, 7, 0}},
    {.name = "directionsOnlyRotate",
     .kind = Conversion::Direction,
     .local = {1, 0, 0},
     .world = {0, 0, -1}},
    {.name = "directionsKeepTheirLength",
     .kind = Conversion::Direction,
     .local = {0, 0, 3},
     .world = {3, 0, 0}},
    {.name = "vectorsRotateAndScaleWithoutMoving",
     .kind = Conversion::Vector,
     .local = {1, 0, 0},
     .world = {0, 0, -2}},
};

class TransformConversionTest : public TransformTest,
                                public testing::WithParamInterface<ConversionCase> {};

// A point takes scale, rotation and position: (0, 1, 1) becomes (0, 2, 2), then (2, 2, 0), then
// (12, 7, 0). A vector leaves out the position, and a direction leaves out the scale as well. Each
// row also runs the inverse, so a pair that is wrong in only one direction fails.
TEST_P(TransformConversionTest, convertsBothWays) {
    const ConversionCase& c = GetParam();
    Transform& parent = make("Parent");
    parent.setPosition({0, 5, 0});
    Transform& t = make("T", &parent);
    t.setPosition({10, 5, 0});
    t.setEulerAngles({0, 90, 0});
    t.setLocalScale({2, 2, 2});

    switch (c.kind) {
    case Conversion::Point:
        EXPECT_TRUE(near(t.transformPoint(c.local), c.world));
        EXPECT_TRUE(near(t.inverseTransformPoint(c.world), c.local));
        break;
    case Conversion::Direction:
        EXPECT_TRUE(near(t.transformDirection(c.local), c.world));
        EXPECT_TRUE(near(t.inverseTransformDirection(c.world), c.local));
        break;
    case Conversion::Vector:
        EXPECT_TRUE(near(t.transformVector(c.local), c.world));
        EXPECT_TRUE(near(t.inverseTransformVector(c.world), c.local));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformConversionTest, testing::ValuesIn(conversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- look-at -------------------------------------------------------------------------------

TEST_F(TransformTest, lookAtPointsForwardAtTheTargetKeepingUpUp) {
    // The parent's yaw means a world rotation written straight into the local one would miss the
    // target by 45 degrees.
    Transform& parent = make("Parent");
    parent.setEulerAngles({0, 45, 0});
    Transform& eye = make("Eye", &parent);
    eye.setPosition({1, 1, 1});
    Transform& target = make("Target");
    target.setPosition({4, 1, 5});

    // From (1, 1, 1) to (4, 1, 5) is (3, 0, 4), of length 5, which normalizes to (0.6, 0, 0.8).
    eye.lookAt(target);
    EXPECT_TRUE(near(eye.forward(), {0.6f, 0, 0.8f}));
    EXPECT_TRUE(near(eye.up(), {0, 1, 0}));

    eye.lookAt({1, 1, -3});
    EXPECT_TRUE(near(eye.forward(), {0, 0, -1}));
    EXPECT_TRUE(near(eye.right(), {-1, 0, 0}));

    const Quaternion before = eye.rotation();
    eye.lookAt(eye.position()); // no direction: the rotation stays
    EXPECT_TRUE(sameRotation(eye.rotation(), before));
}

// --- deep hierarchies ----------------------------------------------------------------------

TEST_F(TransformTest, cachedWorldPoseFollowsEveryAncestorMove) {
    // Link0 is at the origin and the other 39 links each add one unit of y, so the leaf is at
    // height 39. Link20 splits the chain into two halves.
    std::vector<Transform*> chain{&make("Link0")};
    for (int i = 1; i < 40; ++i) {
        chain.push_back(&make("Link" + std::to_string(i), chain.back()));
        chain.back()->setLocalPosition({0, 1, 0});
    }
    Transform& leaf = *chain.back();
    Transform& middle = *chain[20];
    // Reading the leaf fills the cached poses before the moves below, so a missed invalidation
    // would show as a stale position.
    ASSERT_TRUE(near(leaf.position(), {0, 39, 0}));

    chain.front()->setPosition({5, 0, 0});
    EXPECT_TRUE(near(leaf.position(), {5, 39, 0}));

    // Reading the middle cleans only the upper half; a later root move must still reach the leaf.
    middle.setLocalEulerAngles({0, 0, -90});
    ASSERT_TRUE(near(middle.position(), {5, 20, 0}));
    chain.front()->setPosition({0, 0, 0});
    // The 19 links above the middle now run along x, because a roll of -90 turns up into right.
    // The leaf is therefore at (0 + 19, 20, 0).
    EXPECT_TRUE(near(leaf.position(), {19, 20, 0}));
    EXPECT_TRUE(near(leaf.right(), {0, -1, 0}));

    // Moving the subtree under another parent without keeping the world pose.
    Transform& elsewhere = make("Elsewhere");
    elsewhere.setPosition({0, 100, 0});
    ASSERT_TRUE(middle.setParent(&elsewhere, false));
    // The middle keeps its local (0, 1, 0) and its roll, so it sits at height 101 with the leaf
    // still 19 units along x.
    EXPECT_TRUE(near(leaf.position(), {19, 101, 0}));
    elsewhere.setLocalScale({2, 2, 2});
    // The new ancestor's scale doubles both offsets: 19 becomes 38 along x, and 1 becomes 2 above
    // height 100.
    EXPECT_TRUE(near(leaf.position(), {38, 102, 0}));
    EXPECT_TRUE(near(leaf.lossyScale(), {2, 2, 2}));
}

} // namespace
} // namespace vyr::test
