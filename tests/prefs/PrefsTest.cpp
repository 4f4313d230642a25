// Lookup rules every profile backend shares: typed reads, fallbacks, type mismatches, one value
// per key. Run against the in-memory backend and an in-memory SQLite profile alike.

#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <vector>

namespace vyr {

// GoogleTest finds this printer by argument-dependent lookup on PrefValue, so it sits in vyr
// itself. Inside the unnamed namespace below it would not be found, and a failed comparison would
// print raw bytes.
void PrintTo(const PrefValue& v, std::ostream* os) {
    switch (v.type) {
    case PrefType::Int: *os << "Int " << v.i; break;
    case PrefType::Float: *os << "Float " << v.f; break;
    case PrefType::String: *os << "String \"" << v.s << '"'; break;
    }
}

namespace {

enum class Backend { Memory, Sqlite };

// A ":memory:" database belongs to the one connection that opened it, so both backends start each
// test empty and leave nothing on disk.
std::unique_ptr<Prefs> makePrefs(Backend backend) {
    if (backend == Backend::Memory)
        return std::make_unique<MemoryPrefs>();
    return SqlitePrefs::open(":memory:");
}

std::string backendName(Backend backend) {
    return backend == Backend::Memory ? "Memory" : "Sqlite";
}

// The value's own type picks the setter, so a row of mixed values can be replayed through one
// call. Members that don't belong to that type are ignored.
void write(Prefs& prefs, std::string_view key, const PrefValue& v) {
    switch (v.type) {
    case PrefType::Int: prefs.setInt(key, v.i); break;
    case PrefType::Float: prefs.setFloat(key, v.f); break;
    case PrefType::String: prefs.setString(key, v.s); break;
    }
}

// The fallbacks differ from zero, from the empty string and from the values the cases write, so a
// result shows where it came from: 77 can only be the fallback, 0 the plain default or a stored
// zero.
constexpr int32_t kIntFallback = 77;
constexpr float kFloatFallback = 7.5f;
constexpr std::string_view kStringFallback = "none";

// Fills in only the member that belongs to the type and leaves the others at their defaults, as
// the three builders below do, so whole values can be compared. Without a fallback it calls the
// shorter form of the getter, which puts the getter's own default under test too.
PrefValue read(const Prefs& prefs, std::string_view key, PrefType type, bool withFallback) {
    switch (type) {
    case PrefType::Int:
        return {.type = type,
                .i = withFallback ? prefs.getInt(key, kIntFallback) : prefs.getInt(key)};
    case PrefType::Float:
        return {.type = type,
                .f = withFallback ? prefs.getFloat(key, kFloatFallback) : prefs.getFloat(key)};
    case PrefType::String:
        return {.type = type,
                .s = withFallback ? prefs.getString(key, kStringFallback) : prefs.getString(key)};
    }
    // Reached only when the type is none of the three enumerators.
    return {};
}

PrefValue intValue(int32_t i) {
    return {.type = PrefType::Int, .i = i};
}
PrefValue floatValue(float f) {
    return {.type = PrefType::Float, .f = f};
}
PrefValue stringValue(std::string s) {
    return {.type = PrefType::String, .s = std::move(s)};
}

struct ReadCase {
    const char* name;
    std::vector<PrefValue> writes{}; // to "vyr_cash", in order
    // Runs after the writes. With no writes it deletes a key that was never there.
    bool deleteAfter = false;
    PrefType readAs = PrefType::Int;
    bool withFallback = false;
    PrefValue expected{};
    // Kept apart from the expected value because a fallback doesn't mean the key is gone: after a
    // read with the wrong type the key must still be reported.
    bool expectKey = false;
};

// Each row starts from an empty store. In RewriteWithNewTypeDropsTheOldValue, "five" and then 5 go
// to the same key; reading a string must give "none", since the int replaced the text, while the
// key still counts as present.
const ReadCase kReadCases[] = {
    {.name = "AbsentIntReadsZero", .readAs = PrefType::Int, .expected = intValue(0)},
    {.name = "AbsentIntReadsFallback",
     .readAs = PrefType::Int,
     .withFallback = true,
     .expected = intValue(kIntFallback)},
    {.name = "AbsentFloatReadsZero", .readAs = PrefType::Float, .expected = floatValue(0.0f)},
    {.name = "AbsentFloatReadsFallback",
     .readAs = PrefType::Float,
     .withFallback = true,
     .expected = floatValue(kFloatFallback)},
    {.name = "AbsentStringReadsEmpty", .readAs = PrefType::String, .expected = stringValue("")},
    {.name = "AbsentStringReadsFallback",
     .readAs = PrefType::String,
     .withFallback = true,
     .expected = stringValue("none")},
    {.name = "StoredIntWinsOverFallback",
     .writes = {intValue(1234)},
     .readAs = PrefType::Int,
     .withFallback = true,
     .expected = intValue(1234),
     .expectKey = true},
    {.name = "StoredZeroIntIsNotTheFallback",
     .writes = {intValue(0)},
     .readAs = PrefType::Int,
     .withFallback = true,
     .expected = intValue(0),
     .expectKey = true},
    {.name = "SmallestIntReadsBack",
     .writes = {intValue(std::numeric_limits<int32_t>::min())},
     .readAs = PrefType::Int,
     .expected = intValue(std::numeric_limits<int32_t>::min()),
     .expectKey = true},
    {.name = "StoredFloatWinsOverFallback",
     .writes = {floatValue(-3.25f)},
     .readAs = PrefType::Float,
     .withFallback = true,
     .expected = floatValue(-3.25f),
     .expectKey = true},
    {.name = "StoredStringWinsOverFallback",
     .writes = {stringValue("Downtown")},
     .readAs = PrefType::String,
     .withFallback = true,
     .expected = stringValue("Downtown"),
     .expectKey = true},
    {.name = "IntReadAsFloatGivesFallback",
     .writes = {intValue(5)},
     .readAs = PrefType::Float,
     .withFallback = true,
     .expected = floatValue(kFloatFallback),
     .expectKey = true},
    {.name = "IntReadAsStringGivesFallback",
     .writes = {intValue(5)},
     .readAs = PrefType::String,
     .withFallback = true,
     .expected = stringValue("none"),
     .expectKey = true},
    {.name = "FloatReadAsIntGivesZero",
     .writes = {floatValue(2.0f)},
     .readAs = PrefType::Int,
     .expected = intValue(0),
     .expectKey = true},
    {.name = "NumericStringReadAsIntGivesFallback",
     .writes = {stringValue("42")},
     .readAs = PrefType::Int,
     .withFallback = true,
     .expected = intValue(kIntFallback),
     .expectKey = true},
    {.name = "RewriteWithNewTypeReadsTheNewValue",
     .writes = {intValue(5), floatValue(2.5f)},
     .readAs = PrefType::Float,
     .expected = floatValue(2.5f),
     .expectKey = true},
    {.name = "RewriteWithNewTypeDropsTheOldValue",
     .writes = {stringValue("five"), intValue(5)},
     .readAs = PrefType::String,
     .withFallback = true,
     .expected = stringValue("none"),
     .expectKey = true},
    {.name = "DeletedKeyReadsFallback",
     .writes = {intValue(9)},
     .deleteAfter = true,
     .readAs = PrefType::Int,
     .withFallback = true,
     .expected = intValue(kIntFallback)},
    {.name = "DeletingAnAbsentKeyIsHarmless",
     .deleteAfter = true,
     .readAs = PrefType::String,
     .expected = stringValue("")},
};

class PrefsReadTest : public testing::TestWithParam<std::tuple<Backend, ReadCase>> {};

TEST_P(PrefsReadTest, ReadGivesTheStoredValueOfThatTypeOrTheFallback) {
    const auto& [backend, c] = GetParam();
    auto prefs = makePrefs(backend);
    for (const PrefValue& v : c.writes)
        write(*prefs, "vyr_cash", v);
    if (c.deleteAfter)
        prefs->deleteKey("vyr_cash");

    // The key is checked after the read, so a mismatched read that erased the entry would show up:
    // int 5 read as a float gives 7.5, and the key must remain.
    EXPECT_EQ(read(*prefs, "vyr_cash", c.readAs, c.withFallback), c.expected);
    EXPECT_EQ(prefs->hasKey("vyr_cash"), c.expectKey);
}

// Combine pairs both backends with every row, so a new row is tested against each of them without
// further code.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsReadTest,
                         testing::Combine(testing::Values(Backend::Memory, Backend::Sqlite),
                                          testing::ValuesIn(kReadCases)),
                         [](const auto& info) {
                             // Test names must be unique and made of letters and digits, so the
                             // backend goes in front of the row's name, as in
                             // "MemoryAbsentIntReadsZero".
                             return backendName(std::get<0>(info.param)) +
                                    std::get<1>(info.param).name;
                         });

// GoogleTest builds a new fixture for each test, so prefs_ is a fresh, empty store every time.
class PrefsKeysTest : public testing::TestWithParam<Backend> {
protected:
    std::unique_ptr<Prefs> prefs_ = makePrefs(GetParam());
};

TEST_P(PrefsKeysTest, KeysDifferingOnlyInCaseAreSeparate) {
    prefs_->setInt("vyr_cash", 1);
    prefs_->setInt("VYR_CASH", 2);
    // This spelling was never written. Deleting it must touch neither entry, and the next deletion
    // must take only the upper-case one.
    prefs_->deleteKey("Vyr_Cash");
    prefs_->deleteKey("VYR_CASH");

    EXPECT_EQ(prefs_->getInt("vyr_cash"), 1);
    EXPECT_FALSE(prefs_->hasKey("VYR_CASH"));
}

// The keys are written out of order, and "weapon" changes from text to int, so insertion order, a
// leftover old value or a deleted key would each spoil the result.
TEST_P(PrefsKeysTest, ForEachVisitsEachKeyOnceInKeyOrderWithItsLatestValue) {
    prefs_->setString("weapon", "bat");
    prefs_->setFloat("volume", 0.5f);
    prefs_->setInt("cash", 10);
    prefs_->setInt("weapon", 3);
    prefs_->setInt("gone", 1);
    prefs_->deleteKey("gone");

    // A vector rather than a map, since a map would sort the keys and hide a key visited twice.
    std::vector<std::pair<std::string, PrefValue>> seen;
    prefs_->forEach([&](const std::string& key, const PrefValue& v) { seen.emplace_back(key, v); });

    // "weapon" went in first but comes last, once, with the later value 3.
    const std::vector<std::pair<std::string, PrefValue>> expected = {
        {"cash", intValue(10)}, {"volume", floatValue(0.5f)}, {"weapon", intValue(3)}};
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsKeysTest, testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) { return backendName(info.param); });

} // namespace
} // namespace vyr
