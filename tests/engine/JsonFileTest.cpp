#include "platform/engine/JsonFile.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <string>

namespace vyr::test {
namespace {

using nlohmann::json;

// What the shared reader refuses before any loader sees a byte: each would hang, exhaust
// memory or be read as an empty file.
struct UnreadableCase {
    const char* name;
    const char* says; // after "<file>: "
};

const UnreadableCase unreadableCases[] = {
    {.name = "Missing", .says = "cannot be read"},
    {.name = "Folder", .says = "not a regular file"},
    {.name = "Fifo", .says = "not a regular file"},
    {.name = "Device", .says = "not a regular file"},
    {.name = "OverSixteenMiB", .says = "larger than 16 MiB"},
};

class ReadTextFileRefuses : public testing::TestWithParam<UnreadableCase> {};

TEST_P(ReadTextFileRefuses, WithOneLineNamingTheFile) {
    const std::string name = GetParam().name;
    ScratchDir dir;
    std::string file = dir.file("content.json");
    if (name == "Folder")
        std::filesystem::create_directory(file);
    else if (name == "Fifo")
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    else if (name == "Device")
        file = "/dev/zero";
    else if (name == "OverSixteenMiB")
        dir.write("content.json", std::string(load_limits::maxFileBytes + 1, ' '));
    std::string text = "untouched", error;
    EXPECT_FALSE(readTextFile(file, text, error));
    EXPECT_EQ(error, file + ": " + GetParam().says);
    EXPECT_EQ(text, "untouched");
}

INSTANTIATE_TEST_SUITE_P(Table, ReadTextFileRefuses, testing::ValuesIn(unreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadTextFile, ReadsAFileOfExactlyTheLimit) {
    ScratchDir dir;
    const std::string whole(load_limits::maxFileBytes, 'x');
    const std::string file = dir.write("big.json", whole).string();
    std::string text, error;
    ASSERT_TRUE(readTextFile(file, text, error)) << error;
    EXPECT_EQ(text, whole);
}

std::string nested(int levels) {
    return std::string(size_t(levels), '[') + std::string(size_t(levels), ']');
}

// The limit counts arrays and objects alike, and brackets inside strings are text.
TEST(ParseJsonText, TakesTheDeepestAllowedNestingAndRefusesOneLevelMore) {
    json doc;
    std::string error;
    EXPECT_TRUE(parseJsonText(nested(load_limits::maxJsonDepth), "f.json", doc, error)) << error;
    const std::string mixed = "{\"[[[\": " + nested(load_limits::maxJsonDepth - 1) + "}";
    EXPECT_TRUE(parseJsonText(mixed, "f.json", doc, error)) << error;

    doc = json::array({1});
    EXPECT_FALSE(
        parseJsonText("\n " + nested(load_limits::maxJsonDepth + 1), "f.json", doc, error));
    EXPECT_EQ(error, "f.json:2:258: nested deeper than 256 levels");
    EXPECT_EQ(doc, json::array({1}));
}

TEST(ParseJsonText, ANumberNoDoubleHoldsIsPlacedLikeASyntaxError) {
    json doc;
    std::string error;
    EXPECT_FALSE(parseJsonText("{\n  \"mass\": -1e999\n}", "t.json", doc, error));
    EXPECT_EQ(error, "t.json:2:11: number overflow parsing '-1e999'");
}

TEST(ReadJsonValues, TurnsAnUncheckedValueIntoALineNamingTheFile) {
    const json doc = {{"mass", "heavy"}};
    std::string error;
    EXPECT_FALSE(readJsonValues("t.json", error, [&] { return doc.at("mass").get<float>() > 0; }));
    EXPECT_EQ(error, "t.json: type must be number, but is string");
    EXPECT_FALSE(readJsonValues("t.json", error, [&] { return doc.at("size").is_null(); }));
    EXPECT_EQ(error, "t.json: key 'size' not found");
}

} // namespace
} // namespace vyr::test
