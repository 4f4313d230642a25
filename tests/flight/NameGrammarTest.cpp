// The property parsers that read settings out of object names.
#include "flight/GAircraft.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {
namespace {

// One row for ReplaceFloatIgnoreCase, which takes the bare key and looks in the name for the key
// between an underscore and a colon, with the value running up to the next underscore. The key
// matches in either case, so coefficientydrag in a name answers to coefficientYDrag and the other
// way round.
struct FloatCase {
    const char* name;
    const char* key;
    float expected;
};

class ReplaceFloat : public testing::TestWithParam<FloatCase> {};

// Default 2 throughout, so a case that keeps the default reads 2.
const FloatCase floatCases[] = {
    {.name = "Wing_surface_coefficientYDrag:0.5_", .key = "coefficientYDrag", .expected = 0.5f},
    {.name = "Wing_surface_coefficientydrag:0.5_", .key = "coefficientYDrag", .expected = 0.5f},
    {.name = "Wing_surface_COEFFICIENTYDRAG:0.5_", .key = "coefficientydrag", .expected = 0.5f},
    {.name = "_exponent:3_surface_", .key = "exponent", .expected = 2},
    {.name = "x_surface_exponent:abc_", .key = "exponent", .expected = 0},
    {.name = "x_surface_exponent:_", .key = "exponent", .expected = 0},
    {.name = "x_surface_exponent:3", .key = "exponent", .expected = 2},
    {.name = "x_surface_", .key = "exponent", .expected = 2},
    {.name = "x_exponent:3_exponent:4_", .key = "exponent", .expected = 3},
    {.name = "_exponent:3_x_exponent:4_", .key = "exponent", .expected = 2},
    {.name = "x_v:-1.5e2_", .key = "v", .expected = -150},
    {.name = "x_v:+2.25_", .key = "v", .expected = 2.25f},
    {.name = "x_v:.5_", .key = "v", .expected = 0.5f},
    {.name = "x_v:1E-3_", .key = "v", .expected = 0.001f},
    {.name = "x_v:1,5_", .key = "v", .expected = 0},
    {.name = "x_v: 1_", .key = "v", .expected = 0},
    {.name = "x_v:3m_", .key = "v", .expected = 0},
    {.name = "x_v:inf_", .key = "v", .expected = 0},
    {.name = "x_v:0x10_", .key = "v", .expected = 0},
    {.name = "x_vv:7_", .key = "v", .expected = 2},
};

// With a default of 2, a result of 2 means the key was not accepted and 0 means it was found with
// a value that is not a plain decimal number. So x_surface_exponent:3 keeps 2 for want of a
// closing underscore, while abc, 3m and 0x10 give 0. Only the first match counts:
// _exponent:3_x_exponent:4_ keeps 2, because the match at the very start is refused and the later
// one is not tried.
TEST_P(ReplaceFloat, ReadsTheNumberOrKeepsTheDefault) {
    const FloatCase& c = GetParam();
    EXPECT_FLOAT_EQ(GAircraft::ReplaceFloatIgnoreCase(c.name, c.key, 2), c.expected)
        << c.name << " key " << c.key;
}

INSTANTIATE_TEST_SUITE_P(NameGrammar, ReplaceFloat, testing::ValuesIn(floatCases));

struct StringCase {
    const char* name;
    const char* key;
    const char* expected;
};

class ReplaceString : public testing::TestWithParam<StringCase> {};

// A value ends at the first underscore after the colon, so a:b_c_ yields a:b, with the inner colon
// kept and the c dropped. An empty value between colon and underscore is still a value and gives
// an empty string, not the default.
const StringCase stringCases[] = {
    {.name = "x_surface_id:LeftWing_", .key = "id", .expected = "leftwing"},
    {.name = "x_surface_ID:LeftWing_", .key = "Id", .expected = "leftwing"},
    {.name = "_id:abc_surface_", .key = "id", .expected = "default"},
    {.name = "x_id:abc", .key = "id", .expected = "default"},
    {.name = "x_id:_", .key = "id", .expected = ""},
    {.name = "x_id:a:b_c_", .key = "id", .expected = "a:b"},
    {.name = "x_material:Particles/Additive_", .key = "material", .expected = "particles/additive"},
};

TEST_P(ReplaceString, ReadsTheLowerCasedTextOrKeepsTheDefault) {
    const StringCase& c = GetParam();
    EXPECT_EQ(GAircraft::ReplaceStringIgnoreCase(c.name, c.key, "default"), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(NameGrammar, ReplaceString, testing::ValuesIn(stringCases));

// Where the key is present, the default is the opposite of the expected flag, so a parser that
// merely returned its default would fail the row.
struct BoolCase {
    const char* name;
    bool defaultValue;
    bool expected;
};

class ReplaceBool : public testing::TestWithParam<BoolCase> {};

// The words true, 1 and enabled count as true in either case. Other text, even yes or nothing at
// all, reads as false and overrides a default of true. The two x_off rows lack the key, so each
// gets its own default back.
const BoolCase boolCases[] = {
    {.name = "x_on:true_", .defaultValue = false, .expected = true},
    {.name = "x_on:TRUE_", .defaultValue = false, .expected = true},
    {.name = "x_on:1_", .defaultValue = false, .expected = true},
    {.name = "x_on:Enabled_", .defaultValue = false, .expected = true},
    {.name = "x_on:yes_", .defaultValue = true, .expected = false},
    {.name = "x_on:0_", .defaultValue = true, .expected = false},
    {.name = "x_on:false_", .defaultValue = true, .expected = false},
    {.name = "x_on:_", .defaultValue = true, .expected = false},
    {.name = "x_off:true_", .defaultValue = true, .expected = true},
    {.name = "x_off:true_", .defaultValue = false, .expected = false},
};

TEST_P(ReplaceBool, ReadsTheFlagOrKeepsTheDefault) {
    const BoolCase& c = GetParam();
    EXPECT_EQ(GAircraft::ReplaceBoolIgnoreCase(c.name, "on", c.defaultValue), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(NameGrammar, ReplaceBool, testing::ValuesIn(boolCases));

// The Find functions take the whole prefix and suffix, while ReplaceIsSetIgnoreCase takes the bare
// key and supplies the underscore and colon itself.
TEST(NameGrammar, FindIsSetNeedsThePrefixAfterTheFirstCharacterAndASuffixAfterIt) {
    EXPECT_TRUE(GAircraft::FindIsSet("a_id:x_", "_id:", "_"));
    // The prefix sits at index 0 here and is refused; one character in front of it, as in the line
    // above, is enough.
    EXPECT_FALSE(GAircraft::FindIsSet("_id:x_", "_id:", "_"));
    EXPECT_FALSE(GAircraft::FindIsSet("a_id:x", "_id:", "_"));
    EXPECT_FALSE(GAircraft::FindIsSet("a_ID:x_", "_id:", "_")) << "case-sensitive";
    EXPECT_TRUE(GAircraft::FindIsSetIgnoreCase("a_ID:x_", "_id:", "_"));
    EXPECT_TRUE(
        GAircraft::ReplaceIsSetIgnoreCase("a_powerControlByPivot:x_", "powercontrolbypivot"));
    // Without a colon after the key the name does not count as setting it, although the key text
    // itself is there.
    EXPECT_FALSE(
        GAircraft::ReplaceIsSetIgnoreCase("a_powerControlByPivot_", "powerControlByPivot"));
}

// The return value tells whether the key was found, and the output is written either way.
TEST(NameGrammar, FindStringKeepsTheCaseAndEmptiesTheValueWhenAbsent) {
    std::string value = "stale";
    EXPECT_TRUE(GAircraft::FindString("a_id:LeftWing_", "_id:", "_", value));
    EXPECT_EQ(value, "LeftWing");
    // Ignoring case also lower-cases the value that comes out, not just the comparison.
    EXPECT_TRUE(GAircraft::FindStringIgnoreCase("a_ID:LeftWing_", "_id:", "_", value));
    EXPECT_EQ(value, "leftwing");
    // The output still holds leftwing from the call before, so the empty string checked next must
    // have been written by this failed search.
    EXPECT_FALSE(GAircraft::FindString("a_id:LeftWing", "_id:", "_", value));
    EXPECT_EQ(value, "");
}

// Finding the key and understanding its value are separate: abc returns true with 0, and nope
// returns true with false. Callers who need a default must therefore look at the return value,
// since a missing key also leaves 0 or false behind.
TEST(NameGrammar, FindFloatAndFindBoolReportWhetherTheKeyWasThere) {
    float number = 7;
    EXPECT_TRUE(GAircraft::FindFloat("a_v:abc_", "_v:", "_", number));
    EXPECT_EQ(number, 0);
    // Set back to 7 so that the 0 expected below can only come from the failed call.
    number = 7;
    EXPECT_FALSE(GAircraft::FindFloatIgnoreCase("a_w:1_", "_v:", "_", number));
    EXPECT_EQ(number, 0);
    bool flag = true;
    EXPECT_TRUE(GAircraft::FindBool("a_on:nope_", "_on:", "_", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(GAircraft::FindBoolIgnoreCase("a_ON:Enabled_", "_on:", "_", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(GAircraft::FindBool("a_on:true", "_on:", "_", flag));
    EXPECT_FALSE(flag);
}

// The world is declared first because the object references after it are initialised from it, and
// all of them are ready before the constructor body adds the aircraft.
class FindGAircraft : public testing::Test {
protected:
    FindGAircraft() { root.addComponent<GAircraft>()->setEnabled(false); }
    World world;
    GameObject& root = world.createObject("Aircraft");
    GameObject& wing = world.createObject("Wing", &root.transform());
    GameObject& flap = world.createObject("Flap", &wing.transform());
};

// The limit counts steps up from the starting object, which is itself checked at 0. From the flap,
// wing is step 1 and the root step 2, so a limit of 1 stops short; a limit larger than the tree is
// deep does no harm.
TEST_F(FindGAircraft, ClimbsAtMostMaxdeepParents) {
    GAircraft* aircraft = root.getComponent<GAircraft>();
    EXPECT_EQ(GAircraft::findGAircraft(&root, 0), aircraft);
    EXPECT_EQ(GAircraft::findGAircraft(&flap, 2), aircraft);
    EXPECT_EQ(GAircraft::findGAircraft(&flap, 1), nullptr);
    EXPECT_EQ(GAircraft::findGAircraft(&wing, 5), aircraft);
}

// The loose object has no parent, so the search ends there with nine or more steps unused.
TEST_F(FindGAircraft, GivesNoneAboveTheRootOrForNoObject) {
    GameObject& loose = world.createObject("Loose");
    EXPECT_EQ(GAircraft::findGAircraft(&loose, 10), nullptr);
    EXPECT_EQ(GAircraft::findGAircraft(nullptr, 10), nullptr);
}

} // namespace
} // namespace vyr::test
