#include "city/CityLayoutReader.h"

#include "city/CityGeometry.h"
#include "city/CityLayoutParser.h"
#include "platform/engine/JsonFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace vyr {
namespace {

using nlohmann::json;

struct Profile {
    float carriageway = 12, lane = 3, sidewalk = 4, kerb = 0.15f;
};

using Parser = CityLayoutParser;

std::string at(const std::string& pointer, const std::string& key) {
    return CityLayoutParser::at(pointer, key);
}
std::string at(const std::string& pointer, size_t index) {
    return CityLayoutParser::at(pointer, index);
}

Vector2 compass(const std::string& word, bool& ok) {
    ok = true;
    if (word == "north")
        return {0, 1};
    if (word == "south")
        return {0, -1};
    if (word == "east")
        return {1, 0};
    if (word == "west")
        return {-1, 0};
    ok = false;
    return {};
}

bool readIsland(Parser& p, const json& root, CityPlan& plan) {
    if (!root.contains("island"))
        return p.fail("", "expected the key \"island\"");
    const json& j = root["island"];
    const std::string ptr = "/island";
    if (!p.object(j, ptr,
                  {"size", "quay", "landTriggerHeight", "waterLevel", "ground", "water", "road",
                   "sidewalk", "plaza", "park"}))
        return false;
    return p.positive(j, ptr, "size", plan.islandSize) && p.number(j, ptr, "quay", plan.quay, 0) &&
           p.positive(j, ptr, "landTriggerHeight", plan.landTriggerHeight) &&
           p.number(j, ptr, "waterLevel", plan.waterLevel) &&
           p.color(j, ptr, "ground", plan.groundColor) &&
           p.color(j, ptr, "water", plan.waterColor) && p.color(j, ptr, "road", plan.roadColor) &&
           p.color(j, ptr, "sidewalk", plan.sidewalkColor) &&
           p.color(j, ptr, "plaza", plan.plazaColor) && p.color(j, ptr, "park", plan.parkColor);
}

bool readProfiles(Parser& p, const json& root, std::map<std::string, Profile>& out) {
    if (!root.contains("profiles"))
        return p.fail("", "expected the key \"profiles\"");
    const json& j = root["profiles"];
    if (!j.is_object() || j.empty())
        return p.fail("/profiles", "expected an object of street profiles by name");
    for (const auto& [name, v] : j.items()) {
        const std::string ptr = at("/profiles", name);
        Profile prof;
        if (!p.object(v, ptr, {"carriageway", "lane", "sidewalk", "kerb"}) ||
            !p.positive(v, ptr, "carriageway", prof.carriageway) ||
            !p.positive(v, ptr, "lane", prof.lane) ||
            !p.positive(v, ptr, "sidewalk", prof.sidewalk) ||
            !p.number(v, ptr, "kerb", prof.kerb, 0))
            return false;
        if (prof.lane * 2 > prof.carriageway)
            return p.fail(at(ptr, "lane"), "expected a lane inside the carriageway (at most half "
                                           "of it from the centre line)");
        out[name] = prof;
    }
    return true;
}

bool readStreets(Parser& p, const json& root, const std::map<std::string, Profile>& profiles,
                 CityPlan& plan) {
    if (!root.contains("streets") || root["streets"].empty())
        return p.fail("", "expected the key \"streets\" with at least one street");
    std::set<std::string> names;
    return p.eachEntry(root, "streets", [&](const json& j, const std::string& ptr) {
        CityPlan::Street s;
        std::string kind, profile, direction;
        if (!p.object(j, ptr,
                      {"name", "kind", "direction", "profile", "points", "traffic", "nodeSpacing",
                       "buildings", "zebras"}) ||
            !p.text(j, ptr, "name", s.name, true) || !p.unique(names, s.name, ptr) ||
            !p.text(j, ptr, "kind", kind, true) || !p.text(j, ptr, "profile", profile, true) ||
            !p.points(j, ptr, "points", 2, s.points) || !p.boolean(j, ptr, "traffic", s.traffic) ||
            !p.positive(j, ptr, "nodeSpacing", s.nodeSpacing) ||
            !p.boolean(j, ptr, "buildings", s.buildings) || !p.boolean(j, ptr, "zebras", s.zebras))
            return false;
        if (kind != "two-way" && kind != "one-way")
            return p.fail(at(ptr, "kind"), "expected \"two-way\" or \"one-way\"");
        s.twoWay = kind == "two-way";
        const auto prof = profiles.find(profile);
        if (prof == profiles.end())
            return p.fail(at(ptr, "profile"),
                          "expected the name of a profile (\"" + profile + "\" is not one)");
        s.carriageway = prof->second.carriageway;
        s.lane = prof->second.lane;
        s.sidewalk = prof->second.sidewalk;
        s.kerb = prof->second.kerb;
        if (!s.twoWay) {
            if (!p.text(j, ptr, "direction", direction, true))
                return false;
            bool ok = false;
            const Vector2 towards = compass(direction, ok);
            if (!ok)
                return p.fail(at(ptr, "direction"),
                              "expected \"north\", \"south\", \"east\" or \"west\"");
            const float along = Vector2::dot(s.points.back() - s.points.front(), towards);
            if (std::fabs(along) < 1)
                return p.fail(at(ptr, "direction"),
                              "expected a direction the street runs in, from end to end");
            if (along < 0)
                std::reverse(s.points.begin(), s.points.end());
        } else if (j.contains("direction")) {
            return p.fail(at(ptr, "direction"), "a two-way street has no direction");
        }
        plan.streets.push_back(std::move(s));
        return true;
    });
}

bool readRoutes(Parser& p, const json& root, const CityGeometry& geo, CityPlan& plan) {
    std::set<std::string> names;
    return p.eachEntry(root, "routes", [&](const json& j, const std::string& ptr) {
        CityPlan::Route r;
        if (!p.object(j, ptr, {"name", "corners", "nodeSpacing"}) ||
            !p.text(j, ptr, "name", r.name, true) || !p.unique(names, r.name, ptr) ||
            !p.points(j, ptr, "corners", 3, r.corners) ||
            !p.positive(j, ptr, "nodeSpacing", r.nodeSpacing))
            return false;
        // A loop written closed, its first corner repeated at the end, is the same loop.
        if (Vector2::distance(r.corners.front(), r.corners.back()) < 1)
            r.corners.pop_back();
        if (r.corners.size() < 3)
            return p.fail(at(ptr, "corners"), "expected a loop of at least 3 corners");
        for (size_t c = 0; c < r.corners.size(); ++c) {
            const Vector2 a = r.corners[c], b = r.corners[(c + 1) % r.corners.size()];
            const std::string cp = at(at(ptr, "corners"), c);
            const CityGeometry::Segment* g = geo.segmentAlong(a, b);
            if (!g)
                return p.fail(cp, "expected the route to run along a street from this corner "
                                  "to the next");
            const CityPlan::Street& s = plan.streets[size_t(g->street)];
            if (!s.traffic)
                return p.fail(cp, "\"" + s.name + "\" carries no traffic");
            if (c == 0)
                r.twoWay = s.twoWay;
            else if (r.twoWay != s.twoWay)
                return p.fail(cp, "expected the route to keep to " +
                                      std::string(r.twoWay ? "two-way" : "one-way") +
                                      " streets (\"" + s.name + "\" is not)");
            if (!s.twoWay && Vector2::dot(b - a, g->dir) < 0)
                return p.fail(cp, "expected the route to drive \"" + s.name +
                                      "\" in its one-way direction");
        }
        plan.routes.push_back(std::move(r));
        return true;
    });
}

bool readAreas(Parser& p, const json& root, const CityGeometry& geo, CityPlan& plan) {
    std::set<std::string> names;
    const float half = plan.islandSize * 0.5f;
    return p.eachEntry(root, "areas", [&](const json& j, const std::string& ptr) {
        CityPlan::Area a;
        std::string kind;
        float trees = 0;
        if (!p.object(j, ptr, {"name", "kind", "rect", "trees"}) ||
            !p.text(j, ptr, "name", a.name, true) || !p.unique(names, a.name, ptr) ||
            !p.text(j, ptr, "kind", kind, true) || !p.rect(j, ptr, "rect", a.min, a.max) ||
            !p.number(j, ptr, "trees", trees, 0))
            return false;
        if (kind != "plaza" && kind != "park")
            return p.fail(at(ptr, "kind"), "expected \"plaza\" or \"park\"");
        a.park = kind == "park";
        a.trees = int(trees);
        if (a.min.x < -half || a.min.y < -half || a.max.x > half || a.max.y > half)
            return p.fail(at(ptr, "rect"), "expected an area on the island");
        if (geo.onCarriageway(MapRect::fromBounds(a.min, a.max)))
            return p.fail(at(ptr, "rect"), "expected an area clear of every carriageway");
        plan.areas.push_back(std::move(a));
        return true;
    });
}

bool readLandmarks(Parser& p, const json& root, const CityGeometry& geo, CityPlan& plan) {
    std::set<std::string> names;
    return p.eachEntry(root, "landmarks", [&](const json& j, const std::string& ptr) {
        CityPlan::Landmark m;
        if (!p.object(j, ptr, {"name", "shape", "at", "size", "color"}) ||
            !p.text(j, ptr, "name", m.name, true) || !p.unique(names, m.name, ptr) ||
            !p.text(j, ptr, "shape", m.shape, false) || !p.color(j, ptr, "color", m.color))
            return false;
        if (m.shape != "Cube" && m.shape != "Cylinder")
            return p.fail(at(ptr, "shape"), "expected \"Cube\" or \"Cylinder\"");
        if (!j.contains("at"))
            return p.fail(ptr, "expected the key \"at\"");
        if (!p.point(j["at"], at(ptr, "at"), m.at))
            return false;
        const json& size = j.contains("size") ? j["size"] : json();
        if (!size.is_array() || size.size() != 3 || !size[0].is_number() || !size[1].is_number() ||
            !size[2].is_number() || size[0].get<float>() <= 0 || size[1].get<float>() <= 0 ||
            size[2].get<float>() <= 0)
            return p.fail(at(ptr, "size"), "expected [width, height, depth] in metres above 0");
        m.size = {size[0].get<float>(), size[1].get<float>(), size[2].get<float>()};
        const MapRect foot{m.at, {1, 0}, m.size.x * 0.5f, m.size.z * 0.5f};
        if (geo.onStreet(foot))
            return p.fail(at(ptr, "at"), "expected a landmark clear of every street and pavement");
        plan.landmarks.push_back(std::move(m));
        return true;
    });
}

bool readBuildings(Parser& p, const json& root, CityPlan& plan) {
    if (!root.contains("buildings"))
        return true;
    const json& j = root["buildings"];
    const std::string ptr = "/buildings";
    CityPlan::Buildings& b = plan.buildings;
    if (!p.object(j, ptr, {"seed", "lot", "depth", "setback", "height", "palette", "districts"}))
        return false;
    if (j.contains("seed")) {
        if (!j["seed"].is_number_unsigned())
            return p.fail(at(ptr, "seed"), "expected a whole number of at least 0");
        b.seed = j["seed"].get<uint64_t>();
    }
    if (!p.range(j, ptr, "lot", b.lotMin, b.lotMax) ||
        !p.range(j, ptr, "depth", b.depthMin, b.depthMax) ||
        !p.number(j, ptr, "setback", b.setback, 0) ||
        !p.range(j, ptr, "height", b.heightMin, b.heightMax))
        return false;
    const json* palette = nullptr;
    if (!p.list(j, ptr, "palette", palette))
        return false;
    for (size_t i = 0; palette && i < palette->size(); ++i) {
        Color c;
        if (!p.color((*palette)[i], at(at(ptr, "palette"), i), c))
            return false;
        b.palette.push_back(c);
    }
    const json* districts = nullptr;
    if (!p.list(j, ptr, "districts", districts))
        return false;
    for (size_t i = 0; districts && i < districts->size(); ++i) {
        const json& d = (*districts)[i];
        const std::string dp = at(at(ptr, "districts"), i);
        CityPlan::District district;
        if (!p.object(d, dp, {"name", "rect", "height"}) ||
            !p.text(d, dp, "name", district.name, true) ||
            !p.rect(d, dp, "rect", district.min, district.max))
            return false;
        if (!d.contains("height"))
            return p.fail(dp, "expected the key \"height\"");
        if (!p.range(d, dp, "height", district.heightMin, district.heightMax))
            return false;
        b.districts.push_back(std::move(district));
    }
    return true;
}

bool readRunway(Parser& p, const json& root, const CityGeometry& geo, CityPlan& plan) {
    if (!root.contains("runway"))
        return true;
    const json& j = root["runway"];
    CityPlan::Runway& r = plan.runway;
    if (!p.object(j, "/runway", {"rect", "clearance"}) ||
        !p.rect(j, "/runway", "rect", r.min, r.max) ||
        !p.number(j, "/runway", "clearance", r.clearance, 0))
        return false;
    const float half = plan.islandSize * 0.5f;
    if (r.min.x < -half || r.min.y < -half || r.max.x > half || r.max.y > half)
        return p.fail("/runway/rect", "expected a runway on the island");
    if (geo.onStreet(MapRect::fromBounds(r.min, r.max), 0.01f))
        return p.fail("/runway/rect", "expected a runway clear of every street");
    r.present = true;
    return true;
}

bool readSide(Parser& p, const json& j, const std::string& ptr, const char* key, bool& right) {
    std::string side = "right";
    if (!p.text(j, ptr, key, side, false))
        return false;
    if (side != "right" && side != "left")
        return p.fail(at(ptr, key), "expected \"right\" or \"left\"");
    right = side == "right";
    return true;
}

bool readCars(Parser& p, const json& root, CityPlan& plan) {
    if (!root.contains("cars"))
        return true;
    const json& j = root["cars"];
    if (!p.object(j, "/cars", {"template", "fallback", "traffic", "parked"}) ||
        !p.text(j, "/cars", "template", plan.carTemplate, false) ||
        !p.text(j, "/cars", "fallback", plan.fallbackCarTemplate, false))
        return false;
    // Moving traffic is spawned round the player by the population; a layout only parks cars.
    if (j.contains("traffic"))
        return p.fail("/cars/traffic", "the city's traffic is spawned round the player; a layout "
                                       "places parked cars only");
    std::set<std::string> names;
    const json* parked = nullptr;
    if (!p.list(j, "/cars", "parked", parked))
        return false;
    for (size_t i = 0; parked && i < parked->size(); ++i) {
        const json& c = (*parked)[i];
        const std::string ptr = at("/cars/parked", i);
        CityPlan::ParkedCar car;
        if (!p.object(c, ptr, {"name", "street", "at", "side"}) ||
            !p.text(c, ptr, "name", car.name, true) || !p.unique(names, car.name, ptr) ||
            !p.text(c, ptr, "street", car.street, true) || !p.number(c, ptr, "at", car.at, 0) ||
            !readSide(p, c, ptr, "side", car.rightSide))
            return false;
        const CityPlan::Street* street = plan.findStreet(car.street);
        if (!street)
            return p.fail(at(ptr, "street"),
                          "expected the name of a street (\"" + car.street + "\" is not one)");
        if (street->points.size() != 2 ||
            car.at > Vector2::distance(street->points[0], street->points[1]))
            return p.fail(at(ptr, "at"), "expected a distance along a straight street, within "
                                         "its length");
        plan.parked.push_back(std::move(car));
    }
    return true;
}

} // namespace

bool CityLayoutReader::readFile(const std::string& file, CityPlan& out, std::string& error) {
    json layout;
    if (!readJsonObjectFile(file, "a city layout", layout, error))
        return false;
    return readJsonValues(file, error, [&] { return read(layout, file, out, error); });
}

bool CityLayoutReader::read(const json& layout, const std::string& file, CityPlan& out,
                            std::string& error) {
    Parser p(file, error);
    CityPlan plan;
    std::map<std::string, Profile> profiles;
    if (!p.object(layout, "",
                  {"name", "island", "profiles", "streets", "routes", "areas", "landmarks",
                   "buildings", "runway", "cars"}) ||
        !p.text(layout, "", "name", plan.name, false) || !readIsland(p, layout, plan) ||
        !readProfiles(p, layout, profiles) || !readStreets(p, layout, profiles, plan))
        return false;
    const CityGeometry geo(plan);
    if (!readRoutes(p, layout, geo, plan) || !readAreas(p, layout, geo, plan) ||
        !readLandmarks(p, layout, geo, plan) || !readBuildings(p, layout, plan) ||
        !readRunway(p, layout, geo, plan) || !readCars(p, layout, plan))
        return false;
    out = std::move(plan);
    return true;
}

} // namespace vyr
