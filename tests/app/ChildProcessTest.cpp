// The way the tests start the game and its tools: what a child printed on each stream, how it
// ended, the environment and folder it was given, and a hung or missing program failing the test
// that started it (the runs of the game itself only ever take the happy path).

#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace vyr::test {
namespace {

struct EndingCase {
    const char* name;
    const char* script; // for sh -c
    bool merge;
    int code;
    int signal;
    const char* out;
    const char* err;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

const EndingCase endingCases[] = {
    {"ExitCodeWithEachStreamApart", "echo out; echo err >&2; exit 3", false, 3, 0, "out\n",
     "err\n"},
    {"MergedStreamsInTheOrderPrinted", "echo 1; echo 2 >&2; echo 3", true, 0, 0, "1\n2\n3\n", ""},
    {"EndedByASignal", "echo before; kill -KILL $$", false, -1, SIGKILL, "before\n", ""},
};

class ChildEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(ChildEnding, GivesTheOutputAndHowTheChildEnded) {
    const EndingCase& c = GetParam();
    const ChildExit r = runChild({.args = {"sh", "-c", c.script}, .mergeOutput = c.merge});
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.signal, c.signal);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(ChildProcess, ChildEnding, ::testing::ValuesIn(endingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The argument with a quote and a space arrives as one word: no shell reads it on the way.
TEST(ChildProcess, StartsInItsFolderWithTheEnvironmentChangedAndArgumentsAsGiven) {
    ScratchDir dir;
    setenv("VYR_CHILD_REMOVED", "inherited", 1);
    setenv("VYR_CHILD_KEPT", "inherited", 1);
    const ChildExit r = runChild(
        {.args = {"sh", "-c",
                  R"(pwd -P; echo "$1|$VYR_CHILD_SET|${VYR_CHILD_REMOVED-unset}|$VYR_CHILD_KEPT")",
                  "sh", "it's one"},
         .workDir = dir.path(),
         .env = {{"VYR_CHILD_SET", "set"}, {"VYR_CHILD_REMOVED", std::nullopt}}});
    unsetenv("VYR_CHILD_REMOVED");
    unsetenv("VYR_CHILD_KEPT");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              std::filesystem::canonical(dir.path()).string() + "\nit's one|set|unset|inherited\n");
}

TEST(ChildProcess, AHungChildIsKilledAtItsTimeoutAndTheTestFailsSayingSo) {
    ChildExit r;
    EXPECT_NONFATAL_FAILURE(
        r = runChild({.args = {"sleep", "600"}, .timeout = std::chrono::seconds(0)}),
        "still running after 0 s, so it was killed: sleep 600");
    EXPECT_EQ(r.signal, SIGKILL);
}

TEST(ChildProcess, AProgramThatCannotStartFailsTheTestNamingIt) {
    ChildExit r;
    EXPECT_NONFATAL_FAILURE(r = runChild({.args = {"/nonexistent/vyrcity", "--headless"}}),
                            "cannot start /nonexistent/vyrcity --headless: No such file");
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(r.signal, 0);
}

} // namespace
} // namespace vyr::test
