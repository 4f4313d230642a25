#include "missions/MissionTestSupport.h"

#include "missions/Destroyables.h"
#include "missions/MissionPoint.h"
#include "missions/TestDestroy.h"
#include "missions/TutorialLoop.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/TypeRegistry.h"

#include <memory>

namespace vyr::test {
namespace {

class MissionTypesTest : public MissionObjectsTest {
protected:
    // Parses the text and instantiates it. A parse error only records a test failure and the
    // function carries on, so a null result means that instantiation refused the data. The
    // template's own name is always "Mission", whatever the object in the JSON is called.
    GameObject* build(const std::string& json) {
        auto t = std::make_unique<Template>();
        std::string error;
        TemplateLibrary& library = world.scenes().templates();
        EXPECT_TRUE(parseTemplateText(json, "Mission.json", library, world.settings(), *t, error))
            << error;
        t->name = "Mission";
        return world.instantiate(*library.add(std::move(t)));
    }
};

// One object carries nine component types, so a type or field name that the scene loader does not
// know makes the build fail. Only fields whose text needs converting are then checked closely:
// enum names, references and lists.
TEST_F(MissionTypesTest, SceneDataNamesEveryMissionObjectItsFieldsAndValues) {
    GameObject* o = build(R"({"name": "Mission", "components": [
        {"type": "MissionPoint", "enemyCount": 4, "typeOfLevel": "Box_Delivery",
         "isCheckCount": true, "levelCheckPoints": ["./Check"]},
        {"type": "MapMarker"},
        {"type": "MissionStartScript", "Girls": "./Check"},
        {"type": "MissionEndScript"},
        {"type": "TestDestroy", "isFinal": true, "deathSoundClips": ["tone:200:0.5"]},
        {"type": "Destroyables", "forceMode": "VelocityChange", "BodyParts": ["./Check"]},
        {"type": "TargetLocator", "canShowTarget": true},
        {"type": "TutorialLoop", "step": "Step2", "stepIndex": 1},
        {"type": "waterDamage"}],
      "children": [{"name": "Check"}]})");
    ASSERT_NE(o, nullptr);
    auto* point = o->getComponent<MissionPoint>();
    EXPECT_EQ(point->typeOfLevel, LevelType::Box_Delivery);
    EXPECT_EQ(point->enemyCount, 4);
    ASSERT_EQ(point->levelCheckPoints.size(), 1u);
    // "./Check" is resolved from the object that owns the component, so it must be the very child
    // built from the same template and not just one with an equal name.
    EXPECT_EQ(point->levelCheckPoints[0].get(), &o->transform().child(0)->gameObject());
    EXPECT_EQ(o->getComponent<Destroyables>()->forceMode, ForceMode::VelocityChange);
    EXPECT_EQ(o->getComponent<TestDestroy>()->deathSoundClips.size(), 1u);
    EXPECT_EQ(o->getComponent<TutorialLoop>()->stepIndex, 1);
}

TEST_F(MissionTypesTest, ANewWreckHasTheDesignedBlast) {
    const TypeInfo* type = TypeRegistry::global().find("Destroyables");
    ASSERT_NE(type, nullptr);
    // Created straight from the registry with no scene data applied, so the values below are the
    // type's own defaults. Scene files that omit these fields depend on them.
    auto wreck = type->create();
    auto& d = static_cast<Destroyables&>(*wreck);
    EXPECT_EQ(d.upwardsModifier, 1);
    EXPECT_EQ(d.ForceApplied, 150);
    EXPECT_EQ(d.Radius, 50);
}

struct OperationCase {
    const char* type;
    const char* operation;
};

// Operations are looked up by these exact strings, so renaming one in the code breaks callers that
// hold the name as data. Add a row here when a mission type gains an operation.
const OperationCase operationCases[] = {
    {"MissionPoint", "DisableSelf"},          {"TestDestroy", "destroyEnemyBase"},
    {"Destroyables", "ApplyExplosion"},       {"TargetLocator", "setTarget"},
    {"TutorialLoop", "ButtonAction"},         {"TutorialLoop", "ShowNextStep"},
    {"TutorialLoop", "ShowCurrentStepAgain"},
};

class MissionOperationTest : public MissionTypesTest,
                             public testing::WithParamInterface<OperationCase> {};

TEST_P(MissionOperationTest, IsCallableByName) {
    const TypeInfo* type = TypeRegistry::global().find(GetParam().type);
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->findOperation(GetParam().operation), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Operations, MissionOperationTest, testing::ValuesIn(operationCases),
                         [](const auto& info) {
                             // The type alone would not be unique, since TutorialLoop has three
                             // rows. Joining both parts gives names such as
                             // TutorialLoop_ShowNextStep.
                             return std::string(info.param.type) + "_" + info.param.operation;
                         });

TEST_F(MissionTypesTest, AnUnknownMissionKindIsOneClearLineAndBuildsNothing) {
    EXPECT_EQ(build(R"({"name": "Giver",
                        "components": [{"type": "MissionPoint", "typeOfLevel": "Racing"}]})"),
              nullptr);
    ASSERT_FALSE(captured.problems().empty());
    const std::string line = captured.problems().back();
    EXPECT_NE(line.find("typeOfLevel"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(world.find("Giver"), nullptr);
}

} // namespace
} // namespace vyr::test
