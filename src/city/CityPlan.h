#pragma once
// The city's layout as read from its description file: streets with their width profiles,
// closed traffic routes, open areas, landmarks, the building rules, the runway and the cars the
// city places. Plain data, checked as a whole before anything of the city is built.

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vyr {

// Points on the map are (x, z): x east, z north, metres from the island's centre.
struct CityPlan {
    struct Street {
        std::string name;   // the street's object under "Streets", and what routes say
        bool twoWay = true; // false: one-way, driven from its first point to its last
        // One-way streets: the points are stored in the order traffic drives them.
        std::vector<Vector2> points;
        float carriageway = 12; // metres from kerb to kerb
        float lane = 3;         // metres from the centre line to a lane's middle
        float sidewalk = 4;     // metres of pavement on each side
        float kerb = 0.15f;     // metres the pavement stands above the road
        // False: no traffic route may run along it; it gets an open chain of nodes of its own
        // (for scripted drives) on the mission-node layer.
        bool traffic = true;
        float nodeSpacing = 25; // metres between the nodes of its own chain
        bool buildings = true;  // lots are laid out along its frontage
        bool zebras = false;    // its crossings are painted as zebra crossings
    };
    struct Route {
        std::string name;             // the holder of its nodes under "Routes"
        std::vector<Vector2> corners; // closed, in the order of the node links
        float nodeSpacing = 30;       // metres between nodes at most
        bool twoWay = true;           // from the streets it runs on

        // Nodes from corner c up to (not including) the next corner: the stretch cut into equal
        // pieces no longer than nodeSpacing.
        int nodesFrom(size_t c) const {
            const float length = Vector2::distance(corners[c], corners[(c + 1) % corners.size()]);
            return std::max(1, int(std::ceil(length / nodeSpacing - 1e-4f)));
        }
    };
    struct Area {
        std::string name;  // its object under "Areas"
        bool park = false; // a park has grass and trees, a plaza paving
        Vector2 min, max;  // the rectangle on the map, metres
        int trees = 0;     // parks only: how many trees stand in it
    };
    struct Landmark {
        std::string name;             // its object under "Landmarks"
        std::string shape = "Cube";   // the primitive drawn
        Vector2 at;                   // the middle of its footprint on the map
        Vector3 size{10, 40, 10};     // metres: width (x), height, depth (z)
        Color color = Color::white(); // its paint
    };
    struct District {
        std::string name;                    // for the designer; nothing is named after it
        Vector2 min, max;                    // where its heights apply, metres on the map
        float heightMin = 8, heightMax = 30; // metres
    };
    struct Buildings {
        uint64_t seed = 1;                  // the lots' own random numbers: the same city each load
        float lotMin = 14, lotMax = 24;     // metres of frontage per lot
        float depthMin = 12, depthMax = 20; // metres from the pavement back
        float setback = 1.5f;               // metres kept free around a building
        float heightMin = 8, heightMax = 30; // metres, outside every district
        std::vector<Color> palette;          // building colours, drawn per building
        std::vector<District> districts;     // the first one holding a building sets its height
    };
    struct Runway {
        bool present = false; // the layout has a runway
        Vector2 min, max;     // the strip on the map, metres
        float clearance = 5;  // metres around the strip kept free of buildings
    };
    struct ParkedCar {
        std::string name;      // the car's object, a scene root
        std::string street;    // a straight street it stands in
        float at = 0;          // metres from the street's first point
        bool rightSide = true; // side of the street seen from its first point
    };

    std::string name;             // the city's name, for the designer
    float islandSize = 400;       // metres along each side of the square island
    float quay = 6;               // metres of bare quay between the last lots and the water
    float landTriggerHeight = 30; // metres above the ground the "water" trigger reaches
    float waterLevel = -0.8f;     // metres; the top of the water surface
    // The paint of the surfaces.
    Color groundColor{0.55f, 0.55f, 0.52f, 1};
    Color waterColor{0.16f, 0.4f, 0.56f, 1};
    Color roadColor{0.2f, 0.2f, 0.22f, 1};
    Color sidewalkColor{0.7f, 0.68f, 0.64f, 1};
    Color plazaColor{0.78f, 0.72f, 0.6f, 1};
    Color parkColor{0.32f, 0.55f, 0.28f, 1};
    std::string carTemplate = "CityCar";            // what the parked cars are
    std::string fallbackCarTemplate = "TrafficCar"; // used while carTemplate cannot be had

    std::vector<Street> streets;     // in file order: the first street along a route wins
    std::vector<Route> routes;       // closed traffic loops
    std::vector<Area> areas;         // plazas and parks
    std::vector<Landmark> landmarks; // placed by hand, before the generated buildings
    Buildings buildings;             // the rules for the lots along the streets
    Runway runway;                   // the airplane's strip
    std::vector<ParkedCar> parked;   // cars standing empty at the kerb

    const Street* findStreet(const std::string& n) const {
        for (const Street& s : streets)
            if (s.name == n)
                return &s;
        return nullptr;
    }
};

} // namespace vyr
