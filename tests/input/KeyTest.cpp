/*
 * Converts keys to names and back, and separately pins a few exact spellings, since a renamed key
 * would still pass the round trip.
 */
#include "platform/input/Key.h"

#include <gtest/gtest.h>

namespace vyr {
namespace {

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    // Value 0 is left out of the round trip; the test below expects the name "None" to be refused.
    for (std::size_t i = 1; i < keyCount; ++i) {
        const Key key = static_cast<Key>(i);
        Key parsed = Key::None;
        ASSERT_TRUE(keyFromName(keyName(key), parsed)) << keyName(key);
        EXPECT_EQ(parsed, key) << keyName(key);
    }
}

TEST(KeyNames, NamesAreTheOnesSettingsAndScriptsUse) {
    EXPECT_EQ(keyName(Key::X), "X");
    EXPECT_EQ(keyName(Key::BackQuote), "BackQuote");
    EXPECT_EQ(keyName(Key::Alpha0), "Alpha0");
    EXPECT_EQ(keyName(Key::KeypadEnter), "KeypadEnter");
    EXPECT_EQ(keyName(Key::Mouse2), "Mouse2");
    EXPECT_EQ(keyName(Key::GamepadDpadRight), "GamepadDpadRight");
    Key key = Key::None;
    EXPECT_FALSE(keyFromName("None", key));
    EXPECT_FALSE(keyFromName("space", key)) << "names are case-sensitive";
    EXPECT_FALSE(keyFromName("", key));
}

} // namespace
} // namespace vyr
