// Numbers in scene data that a field cannot hold are refused with a message instead of being
// wrapped or turned into infinity: a float of 1e300 would poison every sum it enters, and an
// integer above the signed range used to wrap round to a small negative one.
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/math/Vector3.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <string>

namespace vyr::test {
namespace {

enum class Gear { Low = 1, High = 2 };

struct NoLoad final : LoadContext {
    void deferReference(std::string, void*, Assign) override {}
    const Template* findTemplate(std::string_view, std::string&) override { return nullptr; }
};

template <class T>
bool readInto(const char* text, T& out, std::string& error) {
    NoLoad ctx;
    return CodecOf<T>::get()->read(nlohmann::json::parse(text), &out, ctx, error);
}

struct RangeCase {
    const char* name;
    const char* json;
    bool accepted;
};

// Every case reads into an int, a float, a layer mask, a Vector3 and an enumeration at once
// where the text fits the kind; `accepted` is whether the reader may take it.
const RangeCase intCases[] = {
    {"largestInt", "2147483647", true},
    {"smallestInt", "-2147483648", true},
    {"justAboveInt", "2147483648", false},
    {"justBelowInt", "-2147483649", false},
    {"unsignedThatWouldWrapToMinusOne", "18446744073709551615", false},
    {"unsignedAboveSignedRange", "9223372036854775808", false},
};

const RangeCase floatCases[] = {
    {"largestFloat", "3.4028234e38", true},
    {"tiny", "1e-320", true},
    {"aboveFloatRange", "1e39", false},
    {"farAboveFloatRange", "-1e300", false},
    {"hugeInteger", "18446744073709551615", true}, // 1.8e19 is a float
};

class IntRange : public testing::TestWithParam<RangeCase> {};
class FloatRange : public testing::TestWithParam<RangeCase> {};

TEST_P(IntRange, anIntOrAnEnumerationTakesOnlyWhatFitsInAnInt) {
    const RangeCase& c = GetParam();
    std::string error;
    int i = 7;
    EXPECT_EQ(readInto(c.json, i, error), c.accepted) << error;
    if (c.accepted) {
        EXPECT_EQ(std::to_string(i), c.json);
    } else {
        EXPECT_EQ(error, std::string("expected a 32-bit integer, got an integer"));
    }
    Gear g = Gear::Low;
    EXPECT_EQ(readInto(c.json, g, error), c.accepted) << error;
}

TEST_P(FloatRange, aFloatOrAVectorTakesOnlyFiniteFloats) {
    const RangeCase& c = GetParam();
    std::string error;
    float f = 7;
    EXPECT_EQ(readInto(c.json, f, error), c.accepted) << error;
    if (c.accepted) {
        EXPECT_LE(std::abs(f), FLT_MAX);
    } else {
        EXPECT_EQ(f, 7) << "a refused value leaves the field as it was";
        EXPECT_NE(error.find("a float holds"), std::string::npos) << error;
    }
    const std::string triple = std::string("[0, ") + c.json + ", 0]";
    Vector3 v;
    EXPECT_EQ(readInto(triple.c_str(), v, error), c.accepted) << error;
    if (!c.accepted) {
        EXPECT_NE(error.find("numbers a float holds"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, IntRange, testing::ValuesIn(intCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Table, FloatRange, testing::ValuesIn(floatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerMaskRange, takesBothSpellingsOfThirtyTwoBitsButNothingWider) {
    std::string error;
    LayerMask m;
    ASSERT_TRUE(readInto("4294967295", m, error)) << error;
    EXPECT_EQ(m.bits, 0xFFFFFFFFu);
    ASSERT_TRUE(readInto("-24", m, error)) << error;
    EXPECT_EQ(m.bits, uint32_t(-24));
    EXPECT_FALSE(readInto("4294967296", m, error));
    EXPECT_FALSE(readInto("18446744073709551615", m, error))
        << "wrapped to -1, every layer, before";
    EXPECT_EQ(error, "expected a 32-bit layer mask, got an integer");
}

} // namespace
} // namespace vyr::test
