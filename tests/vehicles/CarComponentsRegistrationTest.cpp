/*
 * Checks how the vehicle components meet scene data: which fields it may set, which are only
 * shown, which operations can be called by name, and how a camera view setting is read and
 * written. The type tests look components up in the global TypeRegistry by their exact names, odd
 * spellings included. The setting tests go through the codec for CameraViewSetting, with a load
 * context that notes reference paths and resolves none of them. Defaults matter on both sides,
 * since a value left out of the data falls back to them.
 */
#include "vehicles/VehicleComponentsTestSupport.h"

#include "platform/engine/TypeRegistry.h"
#include "vehicles/CameraViewSetting.h"
#include "vehicles/CarComponents.h"

#include <nlohmann/json.hpp>

namespace vyr::test {
namespace {

// What one component has to offer by name. The type also becomes the test's name, so it may hold
// only characters that GoogleTest accepts there.
struct TypeCase {
    const char* type;
    std::vector<std::string> fields;     // scene data sets these
    std::vector<std::string> state;      // shown, never loaded
    std::vector<std::string> operations; // callable by name
};

class VehicleComponentType : public VehicleComponentsTest,
                             public testing::WithParamInterface<TypeCase> {};

TEST_P(VehicleComponentType, IsRegisteredWithItsFieldsStateAndOperations) {
    const TypeCase& c = GetParam();
    const TypeInfo* info = TypeRegistry::global().find(c.type);
    ASSERT_NE(info, nullptr);
    // Only the listed names are looked up, so a field registered in addition goes unnoticed here,
    // while a renamed or dropped one fails.
    for (const std::string& name : c.fields) {
        const FieldInfo* f = info->findField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->configurable) << name;
    }
    for (const std::string& name : c.state) {
        const FieldInfo* f = info->findField(name);
        ASSERT_NE(f, nullptr) << name;
        // These values change at run time. They are registered so that they can be seen, but scene
        // data must not be able to set them.
        EXPECT_FALSE(f->configurable) << name;
    }
    for (const std::string& name : c.operations)
        EXPECT_NE(info->findOperation(name), nullptr) << name;
}

// Each string must match the registered name letter for letter, as in DestroyedAfterUSe.
// Correcting a spelling here alone would make the lookup fail.
const TypeCase typeCases[] = {
    {.type = "CarComponents",
     .fields = {"handleTrigger", "door", "sitPoint", "driver", "deathSoundClips", "dialogue",
                "cameraViewSetting", "driving", "aimPointPolice", "DestroyedAfterUSe",
                "isWeaponaryVehicle", "myVehicle", "Missile", "MissileFirePoint", "fireRate",
                "aimTargetLayer", "ignoreTags", "turretTank"},
     .state = {"Anim", "counterFire", "canShoot", "isDestroyed"},
     .operations = {"Shoot", "getOff_Die", "getOff_Aim", "ResetAICar", "DestroyCarAfterUse",
                    "LaunchMissile"}},
    {.type = "BikeComponents",
     .fields = {"handleTrigger", "sitPoint", "driver", "deathSoundClips", "dialogue", "driving",
                "cameraViewSetting", "DestroyedAfterUSe"},
     .state = {"Anim", "isDestroyed"},
     .operations = {"getOff_Die", "DestroyCarAfterUse"}},
    {.type = "BikePickDrop",
     .fields = {"pickPoint", "dropPoint", "pickedObject", "aud", "clp"},
     .state = {},
     .operations = {}},
    {.type = "CarSelection",
     .fields = {"carID", "price", "carComponents"},
     .state = {},
     .operations = {"OnBuyClick"}},
    {.type = "VehicleSettings",
     .fields = {"Switchcontrol"},
     .state = {"vehicleCamera", "helicontrol"},
     .operations = {"Switch_Control", "ControlSelection"}},
    {.type = "steerReset", .fields = {"Slider"}, .state = {}, .operations = {"resetSteer"}},
    {.type = "CollisionDetection",
     .fields = {"collisionItem", "playerTag"},
     .state = {},
     .operations = {}},
};

INSTANTIATE_TEST_SUITE_P(VehicleComponentTypes, VehicleComponentType, testing::ValuesIn(typeCases),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(VehicleComponentsTest, TheTankFireButtonHoldsAndReleasesByName) {
    const TypeInfo* info = TypeRegistry::global().find("CarComponents");
    ASSERT_NE(info, nullptr);
    const OperationInfo* shoot = info->findOperation("Shoot");
    ASSERT_NE(shoot, nullptr);
    // The argument kind decides how the text is parsed, so a button that passes "true" or "false"
    // depends on it being Bool.
    ASSERT_EQ(shoot->argument, ArgKind::Bool);
    GameObject& tank = world.createObject("Tank");
    // The component is neither marked as armed nor given a shell, and no frame runs. The test
    // shows only that canShoot follows the button in both directions.
    auto* car = tank.addComponent<CarComponents>();
    OpArg arg;
    std::string error;
    ASSERT_TRUE(parseOpArg(ArgKind::Bool, "true", arg, error)) << error;
    shoot->call(*car, arg);
    EXPECT_TRUE(car->canShoot);
    ASSERT_TRUE(parseOpArg(ArgKind::Bool, "false", arg, error)) << error;
    shoot->call(*car, arg);
    EXPECT_FALSE(car->canShoot);
}

TEST_F(VehicleComponentsTest, ANewCarComponentHasTheDesignedDefaults) {
    GameObject& o = world.createObject("Car");
    // Read straight after creation, before any frame, so these are the values a component has when
    // nothing has configured it.
    auto* car = o.addComponent<CarComponents>();
    EXPECT_TRUE(car->driving);
    EXPECT_FALSE(car->DestroyedAfterUSe);
    EXPECT_FALSE(car->isWeaponaryVehicle);
    EXPECT_EQ(car->myVehicle, vehicleType::Tank);
    EXPECT_EQ(car->fireRate, 1.5f);
    // A mask of 1 has only bit 0 set, which is layer 0 alone.
    EXPECT_EQ(car->aimTargetLayer.value(), 1);
    EXPECT_EQ(car->cameraViewSetting.distance, 5);
    EXPECT_EQ(car->cameraViewSetting.height, 1);
    EXPECT_EQ(car->cameraViewSetting.Angle, 20);
}

// Records the paths a read asks to resolve.
class PathsContext : public LoadContext {
public:
    std::vector<std::string> paths;
    // Drops the target and the assign step, so references in the setting stay unresolved and a
    // test can only count the paths asked for.
    void deferReference(std::string path, void*, Assign) override { paths.push_back(path); }
    // Fails for any name, so a read that needed a template would fail with this message.
    const Template* findTemplate(std::string_view, std::string& error) override {
        error = "no templates here";
        return nullptr;
    }
};

// One piece of JSON and its outcome. The paths and distance are compared only when the read
// succeeds, so in failing rows they are mere fillers, as errorMentions is in succeeding ones.
struct SettingCase {
    const char* name;
    const char* json;
    bool reads;
    const char* errorMentions;
    size_t paths;
    float distance;
};

class CameraViewSettingData : public testing::TestWithParam<SettingCase> {};

TEST_P(CameraViewSettingData, ReadsOrSaysWhatIsWrong) {
    const SettingCase& c = GetParam();
    CameraViewSetting setting;
    // A value that is neither the default nor in any row. A result of 5 for a left-out distance
    // therefore shows that the read restores the default and does not keep what was there.
    setting.distance = 99;
    PathsContext ctx;
    std::string error;
    // The text must be well-formed JSON, since parse throws otherwise. The rows test wrong
    // content, not wrong syntax.
    const bool ok = CodecOf<CameraViewSetting>::get()->read(nlohmann::json::parse(c.json), &setting,
                                                            ctx, error);
    EXPECT_EQ(ok, c.reads) << error;
    if (!c.reads) {
        // The message has to name the offending key, so whoever edits the scene data can find it.
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
        return;
    }
    EXPECT_EQ(ctx.paths.size(), c.paths);
    EXPECT_EQ(setting.distance, c.distance);
}

// A misspelled key is an error and not skipped: "distanse" would otherwise leave the distance at 5
// without a word. In the first row both views ask for a path, which gives the count of 2.
const SettingCase settingCases[] = {
    {.name = "AFullSetting",
     .json = R"({"cameraViews": ["./A", "./B"], "distance": 7, "height": 2, "Angle": 10})",
     .reads = true,
     .errorMentions = "",
     .paths = 2,
     .distance = 7},
    {.name = "LeftOutValuesKeepTheirDefaults",
     .json = R"({"height": 2})",
     .reads = true,
     .errorMentions = "",
     .paths = 0,
     .distance = 5},
    {.name = "AnUnknownKey",
     .json = R"({"distanse": 7})",
     .reads = false,
     .errorMentions = "distanse",
     .paths = 0,
     .distance = 0},
    {.name = "ADistanceThatIsNoNumber",
     .json = R"({"distance": "far"})",
     .reads = false,
     .errorMentions = "distance",
     .paths = 0,
     .distance = 0},
    {.name = "ViewsThatAreNoList",
     .json = R"({"cameraViews": "./A"})",
     .reads = false,
     .errorMentions = "cameraViews",
     .paths = 0,
     .distance = 0},
    {.name = "NoObjectAtAll",
     .json = R"([5, 1, 20])",
     .reads = false,
     .errorMentions = "camera view setting",
     .paths = 0,
     .distance = 0},
};

INSTANTIATE_TEST_SUITE_P(CarComponents, CameraViewSettingData, testing::ValuesIn(settingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraViewSettingDump, WritesAllFourValues) {
    CameraViewSetting setting;
    // Only the angle differs from its default, so the other checks show that values left at their
    // defaults are written too.
    setting.Angle = 12;
    nlohmann::json out;
    CodecOf<CameraViewSetting>::get()->write(&setting, out);
    EXPECT_EQ(out["Angle"], 12);
    EXPECT_EQ(out["distance"], 5);
    EXPECT_EQ(out["height"], 1);
    // No views were added, yet the key must hold an empty list and not null.
    EXPECT_TRUE(out["cameraViews"].is_array());
}

} // namespace
} // namespace vyr::test
