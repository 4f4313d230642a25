#include "platform/physics2d/BoxCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>

namespace vyr {

b2Fixture* BoxCollider2D::createFixture(b2Body& body, const b2FixtureDef& def, b2Vec2 centre,
                                        float angle, Vector2 scale) {
    builtSize_ = size;
    // Box2D refuses degenerate polygons: a flat box keeps a sliver of thickness.
    const float hx = std::max(size.x * scale.x * 0.5f, b2_linearSlop);
    const float hy = std::max(size.y * scale.y * 0.5f, b2_linearSlop);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, centre, angle);
    b2FixtureDef d = def;
    d.shape = &shape;
    return body.CreateFixture(&d);
}

} // namespace vyr
