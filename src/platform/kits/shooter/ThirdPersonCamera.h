#pragma once
// The on-foot camera rig: orbits behind and above the character, turned by the look input the
// character's input hands it, and pulled in front of walls between it and the character. Its
// yaw is what "forward" means to the character's movement and its view is where guns aim.

#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace vyr {

class Transform;

class ThirdPersonCamera : public Component {
public:
    static void reflect(TypeBuilder<ThirdPersonCamera>& t);

    Ref<Transform> target;      // the character followed
    float distance = 4;         // metres behind the pivot
    float height = 1.6f;        // metres of the pivot above the character's feet
    float sideOffset = 0.5f;    // metres to the right, so the character does not hide the aim
    float lookSensitivity = 2;  // degrees per unit of look input
    float minPitch = -30;       // degrees, looking up
    float maxPitch = 60;        // degrees, looking down
    float followSharpness = 15; // 1/s: how fast the pivot catches up with the character
    LayerMask collisionLayers = LayerMask::everything(); // what pulls the camera in
    float wallMargin = 0.2f;                             // metres kept in front of a wall
    float aimRange = 100; // metres: how far the camera's aim looks for what it points at

    // Turns the rig: x to the right, y up, in look-input units.
    void addLook(float x, float y);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // Where the camera looks (world, unit).
    Vector3 viewDirection() const;
    // What the middle of the view points at: the first collider (not the character's) within
    // aimRange, or the point aimRange ahead.
    Vector3 aimPoint();

protected:
    void start() override;
    void lateUpdate() override;

private:
    void place(float sharpnessStep);

    float yaw_ = 0;                // degrees about world up
    float pitch_ = 10;             // degrees, down positive
    Vector3 pivot_;                // smoothed point the rig orbits, world metres
    std::vector<RaycastHit> hits_; // reused by the wall check
};

} // namespace vyr
