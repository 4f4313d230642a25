#include "tools/drivelab/DriveLabOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr {
namespace {

// Runs the parser on the words after "drive"; returns its code and what it printed.
int parse(std::vector<std::string> words, DriveLabOptions& out, std::string& printed) {
    words.insert(words.begin(), "drive");
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    testing::internal::CaptureStderr();
    const int code = parseDriveLabCommandLine(int(argv.size()), argv.data(), out);
    printed = testing::internal::GetCapturedStderr();
    return code;
}

struct GoodCase {
    const char* name;
    std::vector<std::string> words;
    DriveTest test;
    double seconds;
    std::string csv;
};

class DriveLabOptionsGood : public testing::TestWithParam<GoodCase> {};

const GoodCase goodCases[] = {
    {.name = "LaunchWithTheTestsOwnLength",
     .words = {"--vehicle", "CityCar", "--test", "launch"},
     .test = DriveTest::launch,
     .seconds = 0,
     .csv = ""},
    {.name = "SkidpadForTenSecondsWithATrace",
     .words = {"--vehicle", "CityCar", "--test", "skidpad", "--seconds", "10", "--csv", "t.csv"},
     .test = DriveTest::skidpad,
     .seconds = 10,
     .csv = "t.csv"},
    {.name = "Climb",
     .words = {"--test", "climb", "--vehicle", "Tank"},
     .test = DriveTest::climb,
     .seconds = 0,
     .csv = ""},
};

TEST_P(DriveLabOptionsGood, AreReadAsGiven) {
    DriveLabOptions o;
    std::string printed;
    EXPECT_EQ(parse(GetParam().words, o, printed), -1) << printed;
    EXPECT_EQ(o.test, GetParam().test);
    EXPECT_EQ(o.seconds, GetParam().seconds);
    EXPECT_EQ(o.csv, GetParam().csv);
    EXPECT_TRUE(printed.empty());
}

INSTANTIATE_TEST_SUITE_P(DriveLab, DriveLabOptionsGood, testing::ValuesIn(goodCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::string> words;
    const char* says;
};

class DriveLabOptionsBad : public testing::TestWithParam<BadCase> {};

const BadCase badCases[] = {
    {.name = "NoVehicle", .words = {"--test", "launch"}, .says = "--vehicle"},
    {.name = "NoTest", .words = {"--vehicle", "CityCar"}, .says = "--test"},
    {.name = "UnknownTest",
     .words = {"--vehicle", "CityCar", "--test", "drift"},
     .says = "--test: \"drift\" is no test"},
    {.name = "VehicleNameLeavingTheFolder",
     .words = {"--vehicle", "../CityCar", "--test", "launch"},
     .says = "is not a vehicle name"},
    {.name = "NegativeSeconds",
     .words = {"--vehicle", "CityCar", "--test", "launch", "--seconds", "-3"},
     .says = "--seconds: must be a number above 0"},
    {.name = "SecondsNotANumber",
     .words = {"--vehicle", "CityCar", "--test", "launch", "--seconds", "nan"},
     .says = "--seconds: must be a number above 0"},
    {.name = "TraceInAMissingFolder",
     .words = {"--vehicle", "CityCar", "--test", "brake", "--csv", "/no/such/folder/t.csv"},
     .says = "--csv: no folder"},
    {.name = "UnknownOption",
     .words = {"--vehicle", "CityCar", "--test", "brake", "--speed", "3"},
     .says = "--speed"},
};

TEST_P(DriveLabOptionsBad, ExitTwoWithOneLine) {
    DriveLabOptions o;
    std::string printed;
    EXPECT_EQ(parse(GetParam().words, o, printed), 2);
    EXPECT_NE(printed.find(GetParam().says), std::string::npos) << printed;
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line: " << printed;
}

INSTANTIATE_TEST_SUITE_P(DriveLab, DriveLabOptionsBad, testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DriveLab, EveryTestHasItsName) {
    for (DriveTest t : {DriveTest::launch, DriveTest::brake, DriveTest::skidpad, DriveTest::slalom,
                        DriveTest::climb}) {
        DriveTest back{};
        ASSERT_TRUE(driveTestFromName(driveTestName(t), back));
        EXPECT_EQ(back, t);
        EXPECT_GT(defaultDriveSeconds(t), 0);
    }
}

} // namespace
} // namespace vyr
