#pragma once
// The player's hands on the on-foot character: reads the controls of the game's control mode
// (keyboard and mouse, or the on-screen joysticks and HUD buttons) to walk relative to the
// camera, look, jump and attack. The lock stops all of it, as while riding in a vehicle.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"

#include <string>

namespace vyr {

class CharacterHealth;
class ThirdPersonCamera;
class ThirdPersonController;
class WeaponManager;

class ThirdPersonInput : public Component {
public:
    static void reflect(TypeBuilder<ThirdPersonInput>& t);

    bool lockInput = false;             // no movement, look, jump or attack while set
    Ref<ThirdPersonCamera> cameraRig;   // turned by look input; movement follows its yaw
    std::string runButton = "Fire3";    // held to run with the keyboard
    std::string attackButton = "Fire1"; // held to shoot or punch with the keyboard and mouse
    std::string shootButton = "Shoot";  // the HUD's virtual shoot button (both modes)
    float runThreshold = 0.8f;          // joystick push beyond which the character runs

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void stand();

    ThirdPersonController* controller_ = nullptr;
    WeaponManager* weapons_ = nullptr;
    CharacterHealth* health_ = nullptr;
    // Axes and buttons resolved once, so a frame looks nothing up by name.
    Input* input_ = nullptr;
    AxisId horizontal_, vertical_, lookX_, lookY_, jump_, run_, attack_;
};

} // namespace vyr
