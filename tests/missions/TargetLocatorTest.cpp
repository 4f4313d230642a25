/*
 * Drives a pointer that turns its own object towards a target and shows or hides a child arrow.
 * setTarget() stores the target and switches the arrow at once, while the turning happens as
 * frames run. The tests therefore check the arrow straight after the call and the angle only after
 * a frame. A static slot holds the locator that started last.
 */
#include "missions/MissionTestSupport.h"

#include "missions/TargetLocator.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr::test {
namespace {

class TargetLocatorTest : public MissionObjectsTest {
protected:
    void SetUp() override {
        locatorObject = &world.createObject("Target Locator");
        arrow = &world.createObject("Arrow", &locatorObject->transform());
        arrow->setActive(false);
        locator = locatorObject->addComponent<TargetLocator>();
        locator->Pointer = &arrow->transform();
        target = &world.createObject("Giver");
        // A quarter turn away from the direction the locator starts in. The hidden pointer test
        // depends on this: an unturned locator measures about 90 degrees, just over its limit of
        // 89.
        target->transform().setPosition({10, 0, 0});
        // Starts the locator, which is when it takes the static slot.
        frames(1);
    }
    // The direction the locator faces, against the one to the target.
    float angleToTarget() const {
        const Vector3 toTarget =
            target->transform().position() - locatorObject->transform().position();
        return Vector3::angle(locatorObject->transform().forward(), toTarget);
    }

    GameObject* locatorObject = nullptr;
    GameObject* arrow = nullptr;
    GameObject* target = nullptr;
    TargetLocator* locator = nullptr;
};

TEST_F(TargetLocatorTest, ItTakesTheSlotWhenItStarts) {
    EXPECT_TRUE(TargetLocator::instance.holds(locator));
    GameObject& second = world.createObject("Second Locator");
    auto* other = second.addComponent<TargetLocator>();
    frames(1);
    EXPECT_TRUE(TargetLocator::instance.holds(other)) << "the last to start is the pointer";
}

TEST_F(TargetLocatorTest, AShownPointerTurnsToFaceItsTargetEveryFrame) {
    locator->setTarget(&target->transform(), true);
    EXPECT_TRUE(arrow->activeSelf());
    frames(1);
    EXPECT_LT(angleToTarget(), 0.1f);
    // From the +x side to the -z side is another quarter turn, so a locator that turned only once,
    // when the target was set, would fail the next check.
    target->transform().setPosition({0, 0, -10});
    frames(1);
    EXPECT_LT(angleToTarget(), 0.1f);
}

TEST_F(TargetLocatorTest, AHiddenPointerKeepsItsTargetButDoesNotTurn) {
    locator->setTarget(&target->transform(), false);
    EXPECT_EQ(locator->target.get(), &target->transform());
    EXPECT_FALSE(locator->canShowTarget);
    EXPECT_FALSE(arrow->activeSelf());
    frames(3);
    EXPECT_GT(angleToTarget(), 89.0f) << "it still faces where it started";
}

TEST_F(TargetLocatorTest, NoTargetHidesThePointer) {
    locator->setTarget(&target->transform(), true);
    locator->setTarget(nullptr, false);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(locator->target.get(), nullptr);
    // Nothing is checked afterwards: the frames only have to run without a target to follow.
    frames(2);
}

TEST_F(TargetLocatorTest, ShownWithADestroyedTargetItStaysStill) {
    locator->setTarget(&target->transform(), true);
    // No frame has run since setTarget(), so the locator still has its starting rotation. Any turn
    // towards the place where the target stood would change it.
    world.destroyImmediate(*target);
    target = nullptr;
    const Quaternion before = locatorObject->transform().rotation();
    frames(2);
    EXPECT_EQ(locatorObject->transform().rotation(), before);
}

TEST_F(TargetLocatorTest, TheConsoleShowsThePointerAtAPathAndHidesItWithNone) {
    const OperationInfo* op = locator->typeInfo()->findOperation("setTarget");
    ASSERT_NE(op, nullptr);
    // The operation gets its target as text, the way the console passes it, and has to find the
    // object by that path itself.
    OpArg arg;
    arg.kind = ArgKind::String;
    arg.s = "Giver";
    op->call(*locator, arg);
    EXPECT_EQ(locator->target.get(), &target->transform());
    EXPECT_TRUE(arrow->activeSelf());
    arg.s.clear();
    op->call(*locator, arg);
    EXPECT_FALSE(arrow->activeSelf());
}

} // namespace
} // namespace vyr::test
