#include "core/GameConfigurationLoot.h"

#include "core/GameConfiguration.h"
#include "core/GameProfile.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace vyr {

void GameConfigurationLoot::reflect(TypeBuilder<GameConfigurationLoot>& t) {
    t.op("PlayButtonSound", &GameConfigurationLoot::playButtonSoundOp);
}

int GameConfigurationLoot::GetIntegerGameKeyValue(std::string_view keyname) {
    return GameProfile::getInt(keyname, 0);
}

void GameConfigurationLoot::SetIntegerGameKeyValue(std::string_view keyName, int value) {
    GameProfile::setInt(keyName, value);
}

float GameConfigurationLoot::GetFloatGameKeyValue(std::string_view keyName) {
    return GameProfile::getFloat(keyName, 0.0f);
}

void GameConfigurationLoot::SetFloatGameKeyValue(std::string_view keyName, float value) {
    GameProfile::setFloat(keyName, value);
}

std::string GameConfigurationLoot::GetStringGameKeyValue(std::string_view keyName) {
    return GameProfile::getString(keyName, "null");
}

void GameConfigurationLoot::SetStringGameKeyValue(std::string_view keyName,
                                                  std::string_view value) {
    GameProfile::setString(keyName, value);
}

void GameConfigurationLoot::SetVariableIntegerGameKeyValue(std::string_view keyName, int value) {
    // The sum saturates before the floor is applied: 5 with -2 stores 3, and 5 with -7 stores 0.
    const int sum = GameProfile::saturatingAdd(GetIntegerGameKeyValue(keyName), value);
    SetIntegerGameKeyValue(keyName, sum > 0 ? sum : 0);
}

void GameConfigurationLoot::ActivateDeactivateObject(GameObject* object, bool active) {
    if (!object) {
        log::warnOnce("GameConfigurationLoot.noObject",
                      "GameConfigurationLoot: no object to activate or deactivate, skipped");
        return;
    }
    object->setActive(active);
}

void GameConfigurationLoot::PlayButtonSound() {
    // The flag is inverted: 0 means the sound is on, so a key never written also plays, and any
    // other value mutes.
    if (GetIntegerGameKeyValue(gameSoundKey) != 0)
        return;
    // A static function has no object to ask for its world, so the bound one is used. A missing
    // world, object or audio source all end in the same warning below.
    World* world = GameProfile::world();
    GameObject* clickObject = world ? world->findByName("ButtonClick") : nullptr;
    AudioSource* click = clickObject ? clickObject->getComponent<AudioSource>() : nullptr;
    if (!click) {
        log::warnOnce("GameConfigurationLoot.noButtonClick",
                      "GameConfigurationLoot: no audio source on an object named \"ButtonClick\", "
                      "button sound skipped");
        return;
    }
    click->play();
}

void GameConfigurationLoot::awake() {
    GameConfiguration* own = getComponent<GameConfiguration>();
    if (!instance.empty() && !instance.holds(own)) {
        world().destroy(gameObject());
    } else {
        instance.set(own);
        world().dontDestroyOnLoad(gameObject());
    }

    GameProfile::setString("isManualShoot", "YES");

    if (GetIntegerGameKeyValue(defaultValueKey) == 0) {
        // The guard and its values in one commit, as for the game keys' first run.
        const GameProfile::Batch firstRun;
        SetIntegerGameKeyValue(defaultValueKey, 1);
        SetIntegerGameKeyValue(selectedWeapon, 0);
        SetIntegerGameKeyValue(grenadeAmo, 5);
        SetIntegerGameKeyValue(gameMusicKey, 0);
        SetIntegerGameKeyValue(gameSoundKey, 0);
        SetIntegerGameKeyValue(gameCashKey, 300);
        SetStringGameKeyValue(selectedLastWeaponTypeKey, "SideArms");
    }

    SetIntegerGameKeyValue(selectedLevelKey, 1);
}

} // namespace vyr
