/*
 * Turns a node's links into geometry: a level direction from its neighbours, the right-hand vector
 * from that, and from both a lane point that drivers can steer through. On waking it also makes
 * the node findable by giving it a layer and a trigger sphere where these are lacking.
 */
#include "platform/kits/traffic/RoadNode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace vyr {

void RoadNode::reflect(TypeBuilder<RoadNode>& t) {
    t.field("previousNode", &RoadNode::previousNode)
        .field("nextNode", &RoadNode::nextNode)
        .field("widthDistance", &RoadNode::widthDistance)
        .field("mode", &RoadNode::mode);
}

void RoadNode::awake() {
    const int layer = world().settings().nameToLayer(layerName);
    // Only an object still on layer 0 is moved, so a layer chosen in the scene is kept.
    if (layer >= 0 && gameObject().layer() == 0)
        gameObject().setLayer(layer);
    // A node authored without its finding sphere still has to be found by the spawners.
    if (!gameObject().getComponent<Collider>()) {
        auto* marker = gameObject().addComponent<SphereCollider>();
        marker->radius = markerRadius;
        marker->isTrigger = true;
    }
}

Vector3 RoadNode::roadDirection() const {
    const Vector3 here = transform().position();
    Vector3 from = here, to = here;
    // A missing neighbour is replaced by the node itself, so an end node takes the direction of
    // its single stretch.
    if (Transform* p = previousNode.get())
        from = p->position();
    if (Transform* n = nextNode.get())
        to = n->position();
    Vector3 d = to - from;
    d.y = 0;
    if (d.sqrMagnitude() < 1e-6f) {
        d = transform().forward();
        d.y = 0;
    }
    const Vector3 unit = d.normalized();
    return unit == Vector3::zero() ? Vector3::forward() : unit;
}

Vector3 RoadNode::roadRight() const {
    const Vector3 f = roadDirection();
    return {f.z, 0, -f.x};
}

Vector3 RoadNode::lanePoint(float offset) const {
    const Vector3 here = transform().position();
    float scale = 1;
    if (previousNode && nextNode) {
        Vector3 in = here - previousNode->position();
        Vector3 out = nextNode->position() - here;
        in.y = out.y = 0;
        // cos of half the bend between the two stretches; a hairpin is held at twice the width.
        const float c = Vector3::dot(in.normalized(), roadDirection());
        // For equal stretches meeting at 90 degrees, c is 0.707 and the scale 1.41, so an offset
        // of 2 m becomes 2.83 m.
        scale = c > 0.5f ? 1 / c : 2;
    }
    return here + roadRight() * (offset * scale);
}

} // namespace vyr
