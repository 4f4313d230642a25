// Every vehicle of the game driven through the drive lab on the virtual clock, against the
// figures of its class: the city car's acceleration, braking, grip and launch, the police car
// quicker, the tank slow but climbing and turning on the spot, the bike upright and leaning in.
#include "game/GameTypes.h"
#include "platform/engine/Log.h"
#include "tools/drivelab/DriveLab.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace vyr {
namespace {

// The game's types registered and the log kept quiet while it lives: the templates' animators
// warn that the lab runs no animation service.
struct QuietLab {
    QuietLab() {
        registerGameTypes();
        log::setSink([](log::Level, std::string_view) {});
    }
    ~QuietLab() { log::setSink({}); }
};

DriveLabOptions optionsFor(const std::string& vehicle, DriveTest test, double seconds) {
    DriveLabOptions o;
    o.vehicle = vehicle;
    o.test = test;
    o.seconds = seconds;
    o.assets = VYR_TEST_ASSETS;
    return o;
}

DriveSummary drive(const std::string& vehicle, DriveTest test, double seconds,
                   std::string* trace = nullptr) {
    QuietLab quiet;
    DriveLab lab(optionsFor(vehicle, test, seconds));
    std::string error;
    EXPECT_EQ(lab.setUp(error), 0) << error;
    while (!lab.finished())
        lab.frame();
    if (trace)
        *trace = lab.trace();
    return lab.summary();
}

struct ClassCase {
    const char* name;
    const char* vehicle;
    DriveTest test;
    double seconds;
    void (*expect)(const DriveSummary&);
};

class VehicleClass : public testing::TestWithParam<ClassCase> {};

void cityCarLaunch(const DriveSummary& s) {
    EXPECT_GE(s.zeroTo100, 8);
    EXPECT_LE(s.zeroTo100, 12);
    EXPECT_LT(s.launchSlip, 0.3f) << "spins a little, then hooks up";
    EXPECT_LE(s.spinAtOneSecond, 4.0f / 3) << "the driven wheels within a third of the road";
}

const ClassCase classCases[] = {
    {.name = "CityCarLaunch",
     .vehicle = "CityCar",
     .test = DriveTest::launch,
     .seconds = 12.5,
     .expect = cityCarLaunch},
    {.name = "TrafficCarLaunchesLikeTheCityCar",
     .vehicle = "TrafficCar",
     .test = DriveTest::launch,
     .seconds = 12.5,
     .expect = cityCarLaunch},
    {.name = "CityCarBrakes",
     .vehicle = "CityCar",
     .test = DriveTest::brake,
     .seconds = 20,
     .expect =
         [](const DriveSummary& s) {
             EXPECT_GE(s.brakeDistance, 35);
             EXPECT_LE(s.brakeDistance, 45);
             EXPECT_LT(s.handBrakeTime, 1.8f) << "the hand brake alone, from 40 km/h";
             EXPECT_LT(s.coastTime, 6) << "a driverless car comes to rest from 40 km/h";
         }},
    {.name = "CityCarOnTheSkidpad",
     .vehicle = "CityCar",
     .test = DriveTest::skidpad,
     .seconds = 16,
     .expect =
         [](const DriveSummary& s) {
             EXPECT_GE(s.lateralG, 0.75f);
             EXPECT_LE(s.lateralG, 0.9f);
         }},
    {.name = "TankIsSlow",
     .vehicle = "Tank",
     .test = DriveTest::launch,
     .seconds = 15,
     .expect =
         [](const DriveSummary& s) {
             EXPECT_LE(s.topSpeed, 50);
             EXPECT_LT(s.launchSlip, 0.3f) << "its tracks bite pulling away";
         }},
    {.name = "TankClimbsAThirtyPercentSlope",
     .vehicle = "CityTank",
     .test = DriveTest::climb,
     .seconds = 20,
     .expect = [](const DriveSummary& s) { EXPECT_GE(s.slope, 30); }},
    {.name = "TankTurnsOnTheSpot",
     .vehicle = "Tank",
     .test = DriveTest::skidpad,
     .seconds = 3.1,
     .expect =
         [](const DriveSummary& s) {
             EXPECT_GT(s.spotTurnRate, 20) << "degrees a second";
             EXPECT_LT(s.spotTurnRate, 180) << "and not a spinning top";
             EXPECT_LT(s.spotTurnDrift, 1) << "metres: on the spot";
         }},
    {.name = "BikeStaysUprightThroughTheSlalomLeaningIn",
     .vehicle = "CityBike",
     .test = DriveTest::slalom,
     .seconds = 30,
     .expect =
         [](const DriveSummary& s) {
             EXPECT_TRUE(s.upright);
             EXPECT_EQ(s.gates, s.gatesTotal);
             EXPECT_GT(s.maxLean, 10);
             EXPECT_GT(s.leanIn, 0.8f);
         }},
};

TEST_P(VehicleClass, IsInsideItsRange) {
    const DriveSummary s = drive(GetParam().vehicle, GetParam().test, GetParam().seconds);
    SCOPED_TRACE(s.line(GetParam().vehicle, driveTestName(GetParam().test)));
    GetParam().expect(s);
}

INSTANTIATE_TEST_SUITE_P(DriveLab, VehicleClass, testing::ValuesIn(classCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DriveLab, ThePoliceCarIsQuickerThanTheCityCar) {
    const DriveSummary police = drive("PoliceCar", DriveTest::launch, 12);
    const DriveSummary city = drive("CityCar", DriveTest::launch, 12);
    EXPECT_LT(police.zeroTo100, city.zeroTo100 - 0.5f);
    EXPECT_LT(police.launchSlip, 0.3f);
}

struct RefusedCase {
    const char* name;
    const char* vehicle;
    const char* says;
};

class RefusedVehicle : public testing::TestWithParam<RefusedCase> {};

const RefusedCase refusedCases[] = {
    {.name = "NoSuchTemplate", .vehicle = "NoSuchCar", .says = "no vehicle \"NoSuchCar\""},
    {.name = "NotAVehicle", .vehicle = "Pedestrian", .says = "no car or bike controller"},
};

TEST_P(RefusedVehicle, EndsTheRunWithCodeTwoAndTheReason) {
    QuietLab quiet;
    DriveLab lab(optionsFor(GetParam().vehicle, DriveTest::launch, 1));
    std::string error;
    EXPECT_EQ(lab.setUp(error), 2);
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_TRUE(lab.finished());
}

INSTANTIATE_TEST_SUITE_P(DriveLab, RefusedVehicle, testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No energy without power: a coasting car, foot off every pedal on the flat, never speeds up.
TEST(DriveLab, ACoastingCarNeverSpeedsUp) {
    std::string trace;
    drive("CityCar", DriveTest::brake, 20, &trace);
    std::istringstream rows(trace);
    std::string row;
    std::getline(rows, row); // the header
    int phase = -1;
    float last = 0;
    int coasting = 0;
    while (std::getline(rows, row)) {
        std::vector<std::string> cells;
        std::istringstream in(row);
        for (std::string cell; std::getline(in, cell, ',');)
            cells.push_back(cell);
        ASSERT_GE(cells.size(), 12u) << row;
        const int p = std::atoi(cells[1].c_str());
        const float speed = std::strtof(cells[5].c_str(), nullptr);
        // Phase 5 is the driverless coast from 40 km/h to rest.
        if (p == 5 && phase == 5) {
            EXPECT_LE(speed, last + 1e-3f) << row;
            ++coasting;
        }
        phase = p;
        last = speed;
    }
    EXPECT_GT(coasting, 100);
}

} // namespace
} // namespace vyr
