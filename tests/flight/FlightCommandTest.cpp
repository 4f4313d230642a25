// `vyrcity flight` as people run it: the program beside this test binary, its exit codes, the
// assembly log on standard output and the trace file. Skipped (saying so) when the program has
// not been built next to the tests.
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vyr {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FlightCommand : public ::testing::Test {
protected:
    void SetUp() override {
        binary = fs::read_symlink("/proc/self/exe").parent_path() / "vyrcity";
        if (!fs::exists(binary))
            GTEST_SKIP() << "no vyrcity program beside the tests (" << binary << ")";
    }
    // `vyrcity flight` with `args` and the test assets.
    test::ChildExit run(std::vector<std::string> args) {
        args.insert(args.begin(), {binary.string(), "flight"});
        args.insert(args.end(), {"--assets", VYR_TEST_ASSETS});
        return test::runChild({.args = std::move(args), .mergeOutput = true});
    }
    fs::path binary;
    test::ScratchDir dir;
};

TEST_F(FlightCommand, FliesTheHelicopterAndWritesTheTrace) {
    const std::string csv = dir.file("heli.csv");
    const test::ChildExit o = run({"--aircraft", "helicopter", "--seconds", "3", "--set",
                                   "throttle=0.3", "--seed", "7", "--csv", csv});
    ASSERT_EQ(o.code, 0) << o.out;
    EXPECT_THAT(o.out, HasSubstr("mainrotor_drive_preset:attackHelicopter_ has <Labeled>Drive"));
    EXPECT_THAT(o.out, HasSubstr("GAircraft: found 2 surfaces, 0 pivots and 1 drives."));
    std::ifstream in(csv);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "time,x,y,z,vx,vy,vz,airspeed,altitude,vario,heading,pitch,roll,yaw,"
                      "throttle,stall,rpm,crashed");
    int rows = 0;
    for (std::string line; std::getline(in, line);)
        ++rows;
    EXPECT_EQ(rows, 150);
}

TEST_F(FlightCommand, BadInputEndsWithCodeTwoAndAClearLine) {
    const std::string csv = dir.file("t.csv");
    const test::ChildExit unknown = run({"--aircraft", "zeppelin", "--csv", csv});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_THAT(unknown.out, HasSubstr("no aircraft \"zeppelin\""));
    const test::ChildExit badSet =
        run({"--aircraft", "trainer", "--set", "thrust=1", "--csv", csv});
    EXPECT_EQ(badSet.code, 2);
    EXPECT_THAT(badSet.out, HasSubstr("--set"));
    const test::ChildExit badScript =
        run({"--aircraft", "trainer", "--script", dir.write("bad.json", "[{\"at\": 1}]").string(),
             "--csv", csv});
    EXPECT_EQ(badScript.code, 2);
    EXPECT_FALSE(fs::exists(csv));
}

} // namespace
} // namespace vyr
