#include "missions/MissionTestSupport.h"

#include "core/GameConfiguration.h"
#include "game/GameTypes.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace vyr::test {

MissionObjectsTest::MissionObjectsTest() {
    registerGameTypes();
    CustomGameManager::currentMissionNumber = 0;
}

MissionObjectsTest::~MissionObjectsTest() {
    CustomGameManager::currentMissionNumber = 0;
}

CustomGameManager& MissionObjectsTest::manager(int mission) {
    // A free mode: the manager leaves the mission number to the test.
    prefs.setInt(GameConfiguration::gameKey(GameConfiguration::gameMode), 1);
    // Screens start inactive, so a test that later finds one active knows that the code under test
    // opened it.
    auto screen = [this](const std::string& name) {
        GameObject& o = world.createObject(name);
        o.setActive(false);
        return &o;
    };
    showHidePanel = screen("Show Hide Panel");
    missionHandlerPanel = screen("Mission Handler Panel");
    congratulationScreen = screen("Congratulation Screen");
    missionFailedPanel = screen("Mission Failed Panel");
    loading = screen("Loading");
    ends.clear();
    for (int i = 0; i < CustomGameManager::missionCount; ++i)
        ends.push_back(screen("End " + std::to_string(i)));

    // Dormant until release(), so the manager wakes with its screens, end objects and cash already
    // assigned.
    GameObject& o = world.createObject("Game Manager", nullptr, false);
    auto* m = o.addComponent<CustomGameManager>();
    m->ShowHidePanel = showHidePanel;
    m->MissionHandlerPanel = missionHandlerPanel;
    m->CongratulationScreen = congratulationScreen;
    m->MissionFailedPanel = missionFailedPanel;
    m->loading = loading;
    for (GameObject* end : ends)
        m->MissionEndObject.emplace_back(end);
    m->MissionCash.assign(size_t(CustomGameManager::missionCount), 100);
    world.release(o);
    // Written after the wake but before the first frame, so what the manager does in that frame
    // already sees the requested mission.
    CustomGameManager::currentMissionNumber = mission;
    frames(1);
    return *m;
}

GameObject& MissionObjectsTest::mover(const std::string& name, const std::string& tag,
                                      Vector3 position) {
    GameObject& o = world.createObject(name, nullptr, false);
    o.setTag(tag);
    o.transform().setPosition(position);
    o.addComponent<RigidBody>()->isKinematic = true;
    o.addComponent<BoxCollider>();
    world.release(o);
    return o;
}

GameObject& MissionObjectsTest::vehicle(Vector3 position) {
    GameObject& car = mover("Car", "Vehicle", position);
    GameObject& carry = world.createObject("Carry Point", &car.transform());
    carry.setTag("Parent");
    carry.transform().setLocalPosition({0, 1, 0});
    return car;
}

GameObject& MissionObjectsTest::sphereTrigger(const std::string& name, Vector3 position,
                                              bool activate) {
    GameObject& o = world.createObject(name, nullptr, false);
    o.transform().setPosition(position);
    auto* sphere = o.addComponent<SphereCollider>();
    sphere->radius = 2;
    sphere->isTrigger = true;
    // Switched off before release(), so an inactive trigger is never live in between.
    if (!activate)
        o.setActive(false);
    world.release(o);
    return o;
}

void MissionObjectsTest::place(GameObject& who, Vector3 position) {
    who.transform().setPosition(position);
    frames(3);
}

bool MissionObjectsTest::logged(std::string_view line) const {
    return captured.countExact(line, log::Level::Info) > 0;
}

int MissionObjectsTest::gameKey(std::string_view name) const {
    return prefs.getInt(GameConfiguration::gameKey(name));
}

} // namespace vyr::test
