#include "kits/shooter/ShooterTestSupport.h"

#include "game/GameTypes.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/shooter/WeaponManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

#include <memory>

namespace vyr::test {

ShooterTest::ShooterTest() {
    // The shipped templates carry the game's components too (the armed enemy's roaming).
    registerGameTypes();
    useProjectBindings(input);
}

GameObject& ShooterTest::ground() {
    return wall("Ground", {0, -0.5f, 0}, {200, 1, 200});
}

GameObject& ShooterTest::wall(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>()->size = size;
    return o;
}

GameObject& ShooterTest::character(const std::string& name, Vector3 feet) {
    GameObject& o = world.createObject(name, nullptr, false);
    o.transform().setPosition(feet);
    // The capsule's centre is half its height above the object's origin (1.8 / 2 = 0.9), so the
    // position given is that of the feet.
    auto* cc = o.addComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;
    cc->center = {0, 0.9f, 0};
    o.addComponent<CharacterHealth>();
    // Released only when the position, capsule and health are in place.
    world.release(o);
    return o;
}

GameObject& ShooterTest::player(Vector3 feet) {
    GameObject& o = character("Player", feet);
    o.setTag("Player");
    o.addComponent<ThirdPersonController>();
    o.addComponent<WeaponManager>();
    o.addComponent<ThirdPersonInput>();
    return o;
}

void ShooterTest::setAxis(const std::string& axis, float value) {
    input.push(input_event::AxisOverride{axis, value});
}

const Template* ShooterTest::makeTemplate(const std::string& name, const std::string& json) {
    auto t = std::make_unique<Template>();
    std::string error;
    TemplateLibrary& library = world.scenes().templates();
    EXPECT_TRUE(parseTemplateText(json, name + ".json", library, world.settings(), *t, error))
        << error;
    // The name passed in replaces any name in the JSON. The library takes ownership, so the
    // returned pointer must not be deleted.
    t->name = name;
    return library.add(std::move(t));
}

} // namespace vyr::test
