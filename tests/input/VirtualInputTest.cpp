#include "platform/input/VirtualInput.h"

#include "InputTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace vyr {
namespace {

class VirtualInputTest : public ::testing::Test {
protected:
    test::LogCapture log;
    VirtualInput input;
};

TEST_F(VirtualInputTest, AxesAreReadAsLastSetAndZeroWhenUnregistered) {
    EXPECT_TRUE(input.registerAxis("Horizontal"));
    EXPECT_TRUE(input.axisExists("Horizontal"));
    input.setAxis("Horizontal", 0.25f);
    EXPECT_EQ(input.getAxis("Horizontal"), 0.25f);
    input.setAxisNegative("Horizontal");
    EXPECT_EQ(input.getAxis("Horizontal"), -1);
    input.setAxisPositive("Horizontal");
    EXPECT_EQ(input.getAxis("Horizontal"), 1);
    input.setAxisZero("Horizontal");
    EXPECT_EQ(input.getAxis("Horizontal"), 0);

    // Left at a non-zero value so that the zero read after unregistering can't be a leftover.
    input.setAxis("Horizontal", 0.5f);
    input.unregisterAxis("Horizontal");
    EXPECT_FALSE(input.axisExists("Horizontal"));
    EXPECT_EQ(input.getAxis("Horizontal"), 0);
}

TEST_F(VirtualInputTest, AStickValueOutOfRangeIsHeldToItAndNotANumberKeepsTheLastValue) {
    input.registerAxis("Throttle");
    const struct {
        float written;
        float read;
    } cases[] = {{3.0f, 1.0f},
                 {-1e30f, -1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f},
                 {-0.4f, -0.4f},
                 {std::numeric_limits<float>::quiet_NaN(), -0.4f}};
    for (const auto& c : cases) {
        input.setAxis("Throttle", c.written);
        EXPECT_EQ(input.getAxis("Throttle"), c.read) << "after writing " << c.written;
    }
    input.setAxis("Throttle", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(
        log.count("axis \"Throttle\" was given a value that is not a number", log::Level::Warning),
        1);
}

TEST_F(VirtualInputTest, RegisteringATakenNameKeepsTheExistingOneAndLogsOnce) {
    input.registerAxis("Steer");
    input.setAxis("Steer", 0.7f);
    EXPECT_FALSE(input.registerAxis("Steer"));
    EXPECT_FALSE(input.registerAxis("Steer"));
    EXPECT_EQ(input.getAxis("Steer"), 0.7f);
    EXPECT_EQ(log.count("\"Steer\" is already registered", log::Level::Warning), 1);

    input.registerButton("Jump");
    input.setButtonDown("Jump");
    EXPECT_FALSE(input.registerButton("Jump"));
    EXPECT_TRUE(input.getButton("Jump"));
}

TEST_F(VirtualInputTest, WritingAnUnregisteredNameIsLoggedOnceAndIgnored) {
    input.setAxis("Ghost", 1);
    input.setAxis("Ghost", 1);
    input.setButtonDown("Ghost");
    EXPECT_FALSE(input.axisExists("Ghost"));
    EXPECT_FALSE(input.getButton("Ghost"));
    EXPECT_EQ(log.count("no axis named \"Ghost\"", log::Level::Warning), 1);
    EXPECT_EQ(log.count("no button named \"Ghost\"", log::Level::Warning), 1);
}

TEST_F(VirtualInputTest, ButtonEdgesLastExactlyTheFrameAfterThePress) {
    input.registerButton("Jump");
    input.setButtonDown("Jump");
    EXPECT_TRUE(input.getButton("Jump"));
    EXPECT_FALSE(input.getButtonDown("Jump")) << "not before the next frame starts";

    input.advanceFrame();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    input.setButtonDown("Jump"); // still held: no second press
    input.advanceFrame();
    EXPECT_FALSE(input.getButtonDown("Jump"));
    EXPECT_TRUE(input.getButton("Jump"));

    input.setButtonUp("Jump");
    EXPECT_FALSE(input.getButton("Jump"));
    input.advanceFrame();
    EXPECT_TRUE(input.getButtonUp("Jump"));
    input.advanceFrame();
    EXPECT_FALSE(input.getButtonUp("Jump"));
}

TEST_F(VirtualInputTest, APressAndReleaseWithinOneFrameStillGivesBothEdges) {
    input.registerButton("Fire");
    input.setButtonDown("Fire");
    input.setButtonUp("Fire");
    input.advanceFrame();
    // Both edges show in the same frame although the button is already up, so a quick tap isn't
    // lost between frames.
    EXPECT_TRUE(input.getButtonDown("Fire"));
    EXPECT_TRUE(input.getButtonUp("Fire"));
    EXPECT_FALSE(input.getButton("Fire"));
}

TEST_F(VirtualInputTest, AnUnregisteredButtonIsGone) {
    input.registerButton("Fire");
    input.setButtonDown("Fire");
    input.unregisterButton("Fire");
    // The press was still waiting for this frame when the button was removed; it must not surface
    // now.
    input.advanceFrame();
    EXPECT_FALSE(input.buttonExists("Fire"));
    EXPECT_FALSE(input.getButton("Fire"));
    EXPECT_FALSE(input.getButtonDown("Fire"));
}

} // namespace
} // namespace vyr
