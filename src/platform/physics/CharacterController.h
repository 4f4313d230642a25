#pragma once
// The on-foot mover: an upright capsule moved by move(), which sweeps it through the world so it
// slides along walls, climbs steps up to stepOffset and walkable slopes up to slopeLimit, and
// never passes through static geometry. Bodies bounce off it; trigger volumes see it.

#include "platform/physics/Collider.h"

#include <cstdint>

namespace vyr {

// Bits of what a move touched.
enum CollisionFlags : uint8_t {
    CollidedNone = 0,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4,
};

class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    Vector3 center{0, 1, 0};   // capsule centre in the object's frame, metres before scale
    float radius = 0.5f;       // metres before scale (largest of the x, z scales)
    float height = 2;          // full height with the caps, metres before scale (y scale)
    float slopeLimit = 45;     // degrees: steeper ground is a wall
    float stepOffset = 0.3f;   // metres: ledges up to this height are stepped onto
    float skinWidth = 0.08f;   // metres kept between the capsule and what it touches
    float minMoveDistance = 0; // metres: shorter moves are skipped

    static void reflect(TypeBuilder<CharacterController>& t);

    // Moves by `motion` (metres, world space) as far as the world allows; returns what it hit.
    uint8_t move(Vector3 motion);
    // Walks at `speed` (m/s, y ignored) for this frame and falls with the world's gravity while
    // airborne; returns whether it is grounded afterwards.
    bool simpleMove(Vector3 speed);

    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    uint8_t collisionFlags() const { return flags_; }
    // Actual displacement of the last move over the frame time, m/s.
    Vector3 velocity() const { return velocity_; }

    Bounds bounds() const override;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(Vector3 scale) override;
    Vector3 shapeCenter() const override { return center; }
    bool shapeFieldsChanged() const override;
    void rememberShapeFields() override;
    float volume(Vector3 scale) const override;
    Vector3 localInertia(float mass, Vector3 scale) const override;
    bool isCharacter() const override { return true; }

private:
    // Sweeps the capsule from `from` by `delta`; false when the way is clear. On a hit, the
    // fraction of delta travelled, the surface normal and the contact point.
    bool sweep(Vector3 from, Vector3 delta, float& fraction, Vector3& normal, Vector3& point) const;
    // Moves `position` along the horizontal `delta`, sliding along what it meets; sets flags.
    void slideSideways(Vector3& position, Vector3 delta, uint8_t& flags) const;
    // Moves `position` straight up or down by at most `distance`, stopping a skin short of what
    // it meets (whose contact point goes to `contact`); returns how far it went.
    float moveVertical(Vector3& position, float distance, bool upward, Vector3* contact) const;
    // Pushes the capsule out of scenery it overlaps.
    void recover(Vector3& position) const;
    // True when the ground under the capsule's foot is steeper than slopeLimit.
    bool steepBelow(Vector3 position) const;
    void scaledCapsule(float& r, float& h) const;

    uint8_t flags_ = CollidedNone;
    bool grounded_ = false; // mirrors isGrounded() for the state dump
    Vector3 velocity_;
    float fallSpeed_ = 0; // m/s, simpleMove's vertical speed (negative down)
    Vector3 builtCenter_;
    float builtRadius_ = 0;
    float builtHeight_ = 0;
    float shapeRadius_ = 0; // scaled capsule of the built shape, metres
    float shapeHeight_ = 0;
    std::unique_ptr<btCollisionShape> sweepShape_; // the same capsule, for sweeps and recovery
};

} // namespace vyr
