#include "combat/SpawnerTestSupport.h"

#include "platform/app/Console.h"
#include "platform/app/LaunchOptions.h"

namespace vyr::test {
namespace {

// The console's `population <factor>`: a good factor scales the four limits at once (and is
// kept for a manager that wakes later); anything else is refused with one line and changes
// nothing.
struct CommandCase {
    const char* name;
    const char* line;
    bool accepted;
    int vehicles, humans, policeMen, policeCars; // the limits after it
};

const CommandCase commandCases[] = {
    {"Twice", "population 2", true, 16, 16, 6, 4},
    {"TenTimes", "population 10", true, 80, 80, 30, 20},
    {"None", "population 0", true, 0, 0, 0, 0},
    {"AQuarterRounds", "population 0.25", true, 2, 2, 1, 0},
    {"Negative", "population -1", false, 8, 8, 3, 2},
    {"AboveTen", "population 10.5", false, 8, 8, 3, 2},
    {"NotANumber", "population nan", false, 8, 8, 3, 2},
    {"Infinite", "population inf", false, 8, 8, 3, 2},
    {"Text", "population many", false, 8, 8, 3, 2},
    {"Missing", "population", false, 8, 8, 3, 2},
    {"TwoValues", "population 2 3", false, 8, 8, 3, 2},
};

class PopulationCommand : public SpawnerTest, public testing::WithParamInterface<CommandCase> {
protected:
    FactorGuard guard;
};

TEST_P(PopulationCommand, ScalesTheFourLimitsOrRefusesWithOneLine) {
    const CommandCase& c = GetParam();
    wakePopulation();
    Console console(world);
    log.clear();
    EXPECT_EQ(console.execute(c.line), c.accepted) << console.lastOutput();
    EXPECT_EQ(manager->maxVehicles, c.vehicles);
    EXPECT_EQ(manager->maxHumans, c.humans);
    EXPECT_EQ(manager->maxPoliceMan, c.policeMen);
    EXPECT_EQ(manager->maxPoliceVehicle, c.policeCars);
    if (c.accepted) {
        EXPECT_TRUE(log.problems().empty());
        // Back to the designers' limits, not a factor on a factor.
        EXPECT_TRUE(console.execute("population 1"));
        EXPECT_EQ(manager->maxVehicles, 8);
    } else {
        EXPECT_EQ(log.problems().size(), 1u);
        EXPECT_FLOAT_EQ(PopulationCounter::requestedFactor, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Console, PopulationCommand, testing::ValuesIn(commandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The command line's --population reaches a manager that wakes after it.
struct OptionCase {
    const char* value;
    int exitCode; // -1: the run goes on
    float factor;
};

TEST(PopulationOption, ReadsAFactorFromZeroToTenAndRefusesTheRest) {
    const OptionCase cases[] = {
        {"4", -1, 4}, {"0", -1, 0},  {"10", -1, 10}, {"2.5", -1, 2.5f}, {"-1", 2, 1},
        {"11", 2, 1}, {"nan", 2, 1}, {"inf", 2, 1},  {"x", 2, 1},
    };
    for (const OptionCase& c : cases) {
        LaunchOptions options;
        std::string program = "vyrcity", flag = "--population", value = c.value;
        char* argv[] = {program.data(), flag.data(), value.data()};
        testing::internal::CaptureStderr();
        EXPECT_EQ(parseCommandLine(3, argv, options), c.exitCode) << c.value;
        const std::string printed = testing::internal::GetCapturedStderr();
        if (c.exitCode == -1)
            EXPECT_FLOAT_EQ(options.population, c.factor) << c.value;
        else
            EXPECT_NE(printed.find("--population"), std::string::npos) << printed;
    }
}

TEST_F(SpawnerTest, AManagerWakingAfterTheFactorWasAskedForTakesIt) {
    FactorGuard guard;
    PopulationCounter::requestedFactor = 4;
    wakePopulation();
    EXPECT_EQ(manager->maxVehicles, 32);
    EXPECT_EQ(manager->maxHumans, 32);
    EXPECT_EQ(manager->maxPoliceMan, 12);
    EXPECT_EQ(manager->maxPoliceVehicle, 8);
    EXPECT_FLOAT_EQ(manager->populationFactor(), 4);
}

} // namespace
} // namespace vyr::test
