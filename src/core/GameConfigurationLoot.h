#pragma once
// The persistent keeper of the loot keys (weapons, grenades, the loot currency "Dollars"): their
// names, the helpers that read and write them as they stand (no game prefix), the loot first-run
// values, and the click sound of the menu buttons.

#include "platform/engine/Component.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <string_view>

namespace vyr {

class GameConfiguration;

class GameConfigurationLoot : public Component {
public:
    static void reflect(TypeBuilder<GameConfigurationLoot>& t);

    // The profile keeper on the object of the first loot component that woke.
    static inline InstanceSlot<GameConfiguration> instance{};

    // Loot key names, used verbatim.
    static inline const std::string radarKey = "radar";
    static inline const std::string pistolKey = "pistol";
    static inline const std::string SMGKey = "smg";
    static inline const std::string SniperKey = "sniper";
    static inline const std::string grenade = "grenade";
    static inline const std::string selectedWeapon = "playerWeapon";
    static inline const std::string grenadeAmo = "Grenades";
    static inline const std::string pistolAmo = "pistolAmo";
    static inline const std::string smgAmo = "smgAmo";
    static inline const std::string sniperAmo = "sniperAmo";
    static inline const std::string selectedLastWeaponTypeKey = "weaponType";
    static inline const std::string selectedLastPrimaryWeaponKey = "primaryWeapon";
    static inline const std::string selectedLastSecondaryWeaponKey = "secondaryWeapon";
    static inline const std::string gameCashKey = "Dollars";
    static inline const std::string selectedSecondaryWeapon = "playerSecondaryWeapon";
    static inline const std::string gameSoundKey = "sound";
    static inline const std::string gameMusicKey = "music";
    static inline const std::string selectedLevelKey = "selectedLevel";
    static inline const std::string levelKey = "level";
    static inline const std::string sensitivityKey = "sensitivity";

    static int GetIntegerGameKeyValue(std::string_view keyname);
    static void SetIntegerGameKeyValue(std::string_view keyName, int value);
    static float GetFloatGameKeyValue(std::string_view keyName);
    static void SetFloatGameKeyValue(std::string_view keyName, float value);
    // "null" (the four letters) for a key never written.
    static std::string GetStringGameKeyValue(std::string_view keyName);
    static void SetStringGameKeyValue(std::string_view keyName, std::string_view value);
    // Adds value to the stored count; a result of 0 or less is stored as 0.
    static void SetVariableIntegerGameKeyValue(std::string_view keyName, int value);
    // Shows or hides a scene object; a null object is skipped with a warning.
    static void ActivateDeactivateObject(GameObject* object, bool active);
    // Plays the audio source of the object named "ButtonClick" while the loot sound is on.
    static void PlayButtonSound();

protected:
    void awake() override;

private:
    // The loot first-run guard.
    static inline const std::string defaultValueKey = "default";

    void playButtonSoundOp() { PlayButtonSound(); }
};

} // namespace vyr
