#include "city/CityLayoutReader.h"
#include "city/CityLayout.h"
#include "city/CityTestSupport.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace vyr::test {
namespace {

using nlohmann::json;

// A change to the shipped layout that makes it wrong, and what the one error line must say.
struct Case {
    const char* name;
    const char* pointer; // where the change goes; empty: the whole file is `value` as text
    const char* value;   // JSON, or "-" to remove the key
    const char* says;    // the error line contains this, and the pointer
};

const Case malformed[] = {
    {.name = "TextThatIsNotJsonGivesLineAndColumn",
     .pointer = "",
     .value = "{\n  \"island\": ",
     .says = "vyr_city.json:2:"},
    {.name = "ANumberNoDoubleHolds",
     .pointer = "",
     .value = "{\n  \"island\": {\"size\": 1e999}}",
     .says = "vyr_city.json:2:"},
    {.name = "ANumberNoFloatHolds",
     .pointer = "/streets/0/points/0",
     .value = "[1e300, 0]",
     .says = "expected a point [x, z]"},
    {.name = "ALayoutThatIsNotAnObject",
     .pointer = "",
     .value = "[1, 2]",
     .says = "expected an object of a city layout"},
    {.name = "AMisspeltKey", .pointer = "/colour", .value = "1", .says = "unknown key"},
    {.name = "NoIsland", .pointer = "/island", .value = "-", .says = "\"island\""},
    {.name = "ANegativeIslandSize", .pointer = "/island/size", .value = "-5", .says = "above 0"},
    {.name = "AColourThatIsAWord",
     .pointer = "/island/ground",
     .value = "\"green\"",
     .says = "expected a colour"},
    {.name = "ALaneOutsideItsCarriageway",
     .pointer = "/profiles/narrow/lane",
     .value = "5",
     .says = "expected a lane inside the carriageway"},
    {.name = "AStreetOfOnePoint",
     .pointer = "/streets/1/points",
     .value = "[[0, 0]]",
     .says = "expected a list of at least 2 points"},
    {.name = "AStreetPointThatIsNoPair",
     .pointer = "/streets/1/points/1",
     .value = "[1, 2, 3]",
     .says = "expected a point [x, z]"},
    {.name = "AThreeWayStreet",
     .pointer = "/streets/1/kind",
     .value = "\"three-way\"",
     .says = "expected \"two-way\" or \"one-way\""},
    {.name = "AOneWayStreetWithoutDirection",
     .pointer = "/streets/5/direction",
     .value = "-",
     .says = "expected the key \"direction\""},
    {.name = "AOneWayStreetPointingAcrossItself",
     .pointer = "/streets/5/direction",
     .value = "\"north\"",
     .says = "expected a direction the street runs in"},
    {.name = "AnUnknownProfile",
     .pointer = "/streets/1/profile",
     .value = "\"motorway\"",
     .says = "expected the name of a profile"},
    {.name = "TwoStreetsOfOneName",
     .pointer = "/streets/2/name",
     .value = "\"Harbour Road\"",
     .says = "expected a name not used before"},
    {.name = "ARouteCutAcrossABlock",
     .pointer = "/routes/1/corners/0",
     .value = "[-100, -100]",
     .says = "expected the route to run along a street"},
    {.name = "ARouteAlongMainAvenue",
     .pointer = "/routes/1/corners",
     .value = "[[-175, -55], [-175, 0], [175, 0], [175, -55]]",
     .says = "\"Main Avenue\" carries no traffic"},
    {.name = "ARouteDrivingAOneWayStreetBackwards",
     .pointer = "/routes/1/corners",
     .value = "[[-55, -115], [-55, -55], [-115, -55], [-115, -115]]",
     .says = "in its one-way direction"},
    {.name = "ARouteMixingTwoWayAndOneWayStreets",
     .pointer = "/routes/1/corners",
     .value = "[[-175, -175], [-115, -175], [-115, -115], [-175, -115]]",
     .says = "expected the route to keep to two-way streets"},
    {.name = "APlazaOnACarriageway",
     .pointer = "/areas/0/rect",
     .value = "[0, 0, 20, 20]",
     .says = "clear of every carriageway"},
    {.name = "AnAreaOfNoKnownKind",
     .pointer = "/areas/0/kind",
     .value = "\"lake\"",
     .says = "expected \"plaza\" or \"park\""},
    {.name = "ALandmarkOnAStreet",
     .pointer = "/landmarks/0/at",
     .value = "[5, 0]",
     .says = "clear of every street"},
    {.name = "ARunwayOverAirportRoad",
     .pointer = "/runway/rect",
     .value = "[-150, 120, 150, 160]",
     .says = "clear of every street"},
    {.name = "ABuildingHeightRangeUpsideDown",
     .pointer = "/buildings/height",
     .value = "[30, 8]",
     .says = "[low, high]"},
    {.name = "DrivingCarsPlacedByTheLayout",
     .pointer = "/cars/traffic",
     .value = "[{\"name\": \"Ring Car\", \"route\": \"Ring\", \"node\": 3}]",
     .says = "the city's traffic is spawned round the player"},
    {.name = "ACarParkedInTheMiddle",
     .pointer = "/cars/parked/0/side",
     .value = "\"middle\"",
     .says = "expected \"right\" or \"left\""},
    {.name = "AParkedCarBeyondItsStreet",
     .pointer = "/cars/parked/0/at",
     .value = "1000",
     .says = "within its length"},
};

class CityLayoutErrors : public testing::TestWithParam<Case> {
protected:
    // A city object in a world whose asset folder holds only the layout file.
    GameObject& cityReading(const std::string& layoutFile) {
        city = std::make_unique<CityWorld>(dir.path().string());
        GameObject& o = city->world.createObject("City", nullptr, false);
        o.addComponent<CityLayout>()->layoutFile = layoutFile;
        city->world.release(o);
        return o;
    }
    void write(const std::string& text) {
        std::filesystem::create_directories(dir.file("city"));
        std::ofstream(dir.file("city/vyr_city.json")) << text;
    }

    // Warnings and errors, in order.
    std::vector<std::string> problems() const { return captured.problems(); }

    LogCapture captured;
    ScratchDir dir;
    std::unique_ptr<CityWorld> city;
};

json shippedLayout() {
    std::ifstream in(std::string(VYR_TEST_ASSETS) + "/city/vyr_city.json");
    return json::parse(in);
}

TEST_P(CityLayoutErrors, GiveOneClearLineAndBuildNothing) {
    const Case& c = GetParam();
    if (*c.pointer == 0) {
        write(c.value);
    } else {
        json layout = shippedLayout();
        const json::json_pointer at(c.pointer);
        if (std::string(c.value) == "-")
            layout[at.parent_pointer()].erase(at.back());
        else
            layout[at] = json::parse(c.value);
        write(layout.dump(2));
    }
    GameObject& o = cityReading("city/vyr_city.json");
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("vyr_city.json"), std::string::npos) << problems()[0];
    EXPECT_NE(problems()[0].find(c.says), std::string::npos) << problems()[0];
    // The position of the mistake: the pointer itself, or its parent for a missing key.
    if (*c.pointer && std::string(c.value) != "-") {
        EXPECT_NE(problems()[0].find(c.pointer), std::string::npos) << problems()[0];
    }
    EXPECT_TRUE(o.transform().children().empty());
    EXPECT_EQ(city->world.objectCount(), 1u);
    EXPECT_FALSE(o.getComponent<CityLayout>()->built());
}

INSTANTIATE_TEST_SUITE_P(MalformedLayouts, CityLayoutErrors, testing::ValuesIn(malformed),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// A city scene without its city is no scene to play: the layout's line is the load's error, so
// a run started in it ends with that line instead of playing on an empty sea.
TEST_F(CityLayoutErrors, ABrokenLayoutFailsTheSceneLoadWithItsLine) {
    json layout = shippedLayout();
    layout["island"]["size"] = -5;
    write(layout.dump());
    std::ofstream(dir.file("build.json"))
        << R"({"scenes": [{"name": "Gameplay", "file": "Gameplay.json"}]})";
    std::ofstream(dir.file("Gameplay.json"))
        << R"({"objects": [{"name": "City", "components": [{"type": "CityLayout"}]}]})";
    city = std::make_unique<CityWorld>(dir.path().string());
    std::string error;
    ASSERT_TRUE(city->world.scenes().loadBuildList(dir.file("build.json"), error)) << error;
    EXPECT_FALSE(city->world.scenes().loadSceneNow("Gameplay", error));
    EXPECT_EQ(error, dir.file("city/vyr_city.json") + ": /island/size: expected a number above 0");
    EXPECT_TRUE(problems().empty()) << problems()[0];
}

TEST_F(CityLayoutErrors, AMissingFileIsOneLineNamingIt) {
    GameObject& o = cityReading("city/nowhere.json");
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("nowhere.json: cannot be read"), std::string::npos)
        << problems()[0];
    EXPECT_TRUE(o.transform().children().empty());
}

TEST_F(CityLayoutErrors, APathOutOfTheAssetFolderIsRefused) {
    write(shippedLayout().dump());
    for (const char* outside : {"../city/vyr_city.json", "/etc/hostname", "city/../../x.json"}) {
        captured.clear();
        GameObject& o = cityReading(outside);
        ASSERT_EQ(problems().size(), 1u) << outside;
        EXPECT_NE(problems()[0].find("expected a path under the asset folder"), std::string::npos)
            << problems()[0];
        EXPECT_TRUE(o.transform().children().empty());
    }
}

TEST_F(CityLayoutErrors, ALoopWrittenClosedIsTheSameLoop) {
    json layout = shippedLayout();
    json& corners = layout["routes"][1]["corners"];
    corners.push_back(corners[0]);
    CityPlan plan;
    std::string error;
    ASSERT_TRUE(CityLayoutReader::read(layout, "closed.json", plan, error)) << error;
    EXPECT_EQ(plan.routes[1].corners.size(), shippedPlan().routes[1].corners.size());
    EXPECT_EQ(nodeCount(plan.routes[1]), nodeCount(shippedPlan().routes[1]));
}

TEST_F(CityLayoutErrors, TheShippedLayoutReadsWithoutAWord) {
    const CityPlan& plan = shippedPlan();
    EXPECT_EQ(plan.name, "Vyr City");
    EXPECT_TRUE(problems().empty());
    // One-way streets are kept in the order traffic drives them.
    const CityPlan::Street* market = plan.findStreet("Market Street");
    ASSERT_NE(market, nullptr);
    EXPECT_FALSE(market->twoWay);
    EXPECT_GT(market->points.front().x, market->points.back().x) << "Market Street runs west";
}

} // namespace
} // namespace vyr::test
