#pragma once
// A point of the road network: traffic drives from node to node along the previous/next links,
// keeping to a lane beside the line through them. Each node carries a small trigger sphere on
// the "RoadNode" layer (kept out of every contact by the project's layer matrix) so spawners find
// nodes with a sphere overlap that counts triggers; rays and cars pass through it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"

#include <string>

namespace vyr {

class RoadNode : public Component {
public:
    static constexpr const char* layerName = "RoadNode";
    static constexpr const char* twoWayMode = "TwoWay";
    // Radius of the finding sphere, metres.
    static constexpr float markerRadius = 0.5f;

    static void reflect(TypeBuilder<RoadNode>& t);

    Ref<Transform> previousNode; // the node before this one along the road, may be absent
    Ref<Transform> nextNode;     // the node after this one, may be absent
    float widthDistance = 2;     // metres: lane offset from the road's centre line
    std::string mode;            // "TwoWay" marks a road driven in both directions

    bool isTwoWay() const { return mode == twoWayMode; }
    // The road's direction at this node, from the previous toward the next node, level and
    // unit length (the node's own forward when it has no links).
    Vector3 roadDirection() const;
    // Level unit vector to the right of the road's direction.
    Vector3 roadRight() const;
    // The point of the lane `offset` metres right of the centre line: at a bend it lies on the
    // bisector, far enough out that the lane runs parallel to both stretches.
    Vector3 lanePoint(float offset) const;

protected:
    void awake() override;
};

} // namespace vyr
