#include "city/CityLayout.h"
#include "city/CityTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace vyr::test {
namespace {

// Which car template the layout names, and what the city does when it cannot be had.
struct Case {
    const char* name;
    const char* carTemplate;
    const char* fallback;
    bool carsPlaced;    // the layout's cars stand in the scene
    log::Level problem; // the one line logged about it
    const char* says;
};

const Case templates[] = {
    {.name = "AMissingCarTemplateFallsBackWithOneWarning",
     .carTemplate = "NoSuchCar",
     .fallback = "TrafficCar",
     .carsPlaced = true,
     .problem = log::Level::Warning,
     .says = "\"NoSuchCar\" unavailable"},
    {.name = "WithNeitherTemplateTheCityStandsWithoutItsCars",
     .carTemplate = "NoSuchCar",
     .fallback = "NoSuchEither",
     .carsPlaced = false,
     .problem = log::Level::Error,
     .says = "no car template"},
};

class CityCarTemplates : public testing::TestWithParam<Case> {};

TEST_P(CityCarTemplates, DecideWhatTheCityPlaces) {
    const Case& c = GetParam();
    // The shipped assets in a scratch folder, the layout naming other templates.
    ScratchDir dir;
    std::filesystem::copy(VYR_TEST_ASSETS, dir.path(), std::filesystem::copy_options::recursive);
    const std::string layoutFile = dir.file("city/vyr_city.json");
    nlohmann::json layout = nlohmann::json::parse(std::ifstream(layoutFile));
    layout["cars"]["template"] = c.carTemplate;
    layout["cars"]["fallback"] = c.fallback;
    std::ofstream(layoutFile) << layout.dump(2);

    LogCapture captured;
    CityWorld city(dir.path().string());
    GameObject& o = city.placeCity();
    std::vector<LogCapture::Line> problems;
    for (const LogCapture::Line& l : captured.entries())
        if (l.level >= log::Level::Warning && l.text.find("CityLayout") != std::string::npos)
            problems.push_back(l);

    EXPECT_TRUE(o.getComponent<CityLayout>()->built());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].level, c.problem);
    EXPECT_NE(problems[0].text.find(c.says), std::string::npos) << problems[0].text;
    EXPECT_NE(city.find("City/Streets/Main Avenue/Node 3"), nullptr);
    for (const CityPlan::ParkedCar& car : shippedPlan().parked) {
        GameObject* placed = city.find(car.name);
        EXPECT_EQ(placed != nullptr, c.carsPlaced) << car.name;
        if (placed) {
            EXPECT_NE(placed->getComponent<TrafficDriver>(), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, CityCarTemplates, testing::ValuesIn(templates),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vyr::test
