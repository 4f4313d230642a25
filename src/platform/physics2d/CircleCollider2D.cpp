/*
 * Builds a Box2D circle, whose radius takes the larger scale axis: 0.5 at scale (2, 3) becomes
 * 1.5.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

namespace vyr {

b2Fixture* CircleCollider2D::createFixture(b2Body& body, const b2FixtureDef& def, b2Vec2 centre,
                                           float, Vector2 scale) {
    builtRadius_ = radius;
    b2CircleShape shape;
    shape.m_p = centre;
    shape.m_radius = std::max(radius * std::max(scale.x, scale.y), b2_linearSlop);
    b2FixtureDef d = def;
    // The shape can live on the stack because CreateFixture clones it.
    d.shape = &shape;
    return body.CreateFixture(&d);
}

} // namespace vyr
