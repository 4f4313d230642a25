#pragma once
// A rectangle for the 2D physics: the minigame's platforms and the player's block.

#include "platform/physics2d/Collider2D.h"

namespace vyr {

class BoxCollider2D : public Collider2D {
public:
    static void reflect(TypeBuilder<BoxCollider2D>& t) {
        reflectCommon(t);
        t.field("size", &BoxCollider2D::size);
    }

    Vector2 size = Vector2::one(); // metres, full width and height before the object's scale

protected:
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, b2Vec2 centre, float angle,
                             Vector2 scale) override;
    bool shapeChanged() const override { return size != builtSize_; }

private:
    Vector2 builtSize_; // the size the current shape was built with
};

} // namespace vyr
