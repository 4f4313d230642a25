#pragma once
// A circle for the 2D physics: round props and pickups. A non-uniform scale uses its larger axis.

#include "platform/physics2d/Collider2D.h"

namespace vyr {

class CircleCollider2D : public Collider2D {
public:
    static void reflect(TypeBuilder<CircleCollider2D>& t) {
        reflectCommon(t);
        t.field("radius", &CircleCollider2D::radius);
    }

    float radius = 0.5f; // metres before the object's scale

protected:
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, b2Vec2 centre, float angle,
                             Vector2 scale) override;
    bool shapeChanged() const override { return radius != builtRadius_; }

private:
    float builtRadius_ = 0; // the radius the current shape was built with
};

} // namespace vyr
