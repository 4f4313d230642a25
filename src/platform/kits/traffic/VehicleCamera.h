#pragma once
// The camera of the vehicle the player drives: it follows its target from behind and above, or
// sits at one of the vehicle's switchable views (bonnet, cockpit ...). It is enabled exactly
// while the player drives, and tells the HUD what kind of vehicle that is. Enabling and
// disabling it switches the Camera on its object with it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

namespace vyr {

enum class VehicleCameraType : int32_t { Car, Bike, Tank, Heli, FireBrigade };

class VehicleCamera : public Component {
public:
    static void reflect(TypeBuilder<VehicleCamera>& t);

    Ref<Transform> target; // the driven vehicle's root
    VehicleCameraType cameraType = VehicleCameraType::Car;
    std::vector<Ref<Transform>> cameraViews; // switchable views, fixed to the vehicle
    int viewIndex = 0;         // 0 follows; k (1..count) sits at the k-th switchable view
    float distance = 5;        // metres behind the target while following
    float height = 1;          // metres above the target the view looks from
    float Angle = 20;          // degrees the follow view looks down
    float positionDamping = 6; // 1/s: how quickly the follow view catches up its place
    float rotationDamping = 4; // 1/s: how quickly it turns after the target's heading

    // Next view: 0, 1 .. count, then back to 0.
    void SwitchView();
    // Jumps to the follow pose at once (after a new target).
    void SnapToTarget();

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void followPose(float yaw, Vector3& position, Quaternion& rotation) const;
    void showCamera(bool on);

    float yaw_ = 0;       // degrees, the follow view's heading
    bool placed_ = false; // the follow view has a pose to ease from
};

} // namespace vyr
