#pragma once
// The city's streets as straight segments on the map, with where other streets meet them: what
// the expansion needs to cut pavements at crossings, join them round corners, keep markings out
// of junctions and keep buildings, plazas and landmarks off the streets.

#include "city/CityPlan.h"
#include "platform/engine/math/Vector2.h"

#include <utility>
#include <vector>

namespace vyr {

// An oriented rectangle on the map (x, z).
struct MapRect {
    Vector2 center;
    Vector2 axis{1, 0};   // unit direction of the length
    float halfLength = 0; // metres along axis
    float halfWidth = 0;  // metres across it

    static MapRect fromBounds(Vector2 min, Vector2 max);
    // True when the two overlap by more than `margin` metres (negative: keep that far apart).
    bool overlaps(const MapRect& other, float margin = 0) const;
    bool contains(Vector2 p) const;
};

// Metres along a segment from its start: a stretch such as one piece of pavement.
using Span = std::pair<float, float>;

class CityGeometry {
public:
    struct Junction {
        float at = 0;              // metres along this segment
        float otherHalfRoad = 0;   // metres: half the other street's carriageway
        float otherHalfWidth = 0;  // metres: the same with its pavement
        bool reachesRight = false; // the other street runs off to this segment's right
        bool reachesLeft = false;
    };
    struct Segment {
        int street = 0; // index into the plan's streets
        Vector2 a, b;   // ends on the centre line
        Vector2 dir;    // unit, a to b
        Vector2 right;  // unit, to the right of dir
        float length = 0;
        float halfRoad = 0;  // metres: half the carriageway
        float halfWidth = 0; // metres: carriageway half plus pavement
        std::vector<Junction> junctions;
        Span road;      // the carriageway surface, stretched across junctions at the ends
        Span footprint; // everything the street covers, pavements round corners included

        Vector2 at(float along, float across) const { return a + dir * along + right * across; }
        MapRect rect(Span span, float halfAcross, float acrossCenter = 0) const;
        // The pavement pieces on one side (+1 right, -1 left): cut where a street comes in from
        // that side, run on round an end where the other street turns away.
        void pavements(int side, std::vector<Span>& out) const;
        // The frontage on one side: stretches whose pavement no street crosses, where lots for
        // buildings lie.
        void frontages(int side, std::vector<Span>& out) const;
        // Where markings may be painted: clear of every junction and the segment's ends.
        void markingStretches(std::vector<Span>& out) const;
    };

    explicit CityGeometry(const CityPlan& plan);

    const std::vector<Segment>& segments() const { return segments_; }
    // True when r touches any street's carriageway (by more than margin metres).
    bool onCarriageway(const MapRect& r, float margin = 0) const;
    // True when r touches any street's carriageway or pavement.
    bool onStreet(const MapRect& r, float margin = 0) const;
    // The segment of a street that runs along p→q (both within a metre of its centre line), or
    // null.
    const Segment* segmentAlong(Vector2 p, Vector2 q) const;

private:
    void findJunctions();
    std::vector<Segment> segments_;
};

} // namespace vyr
