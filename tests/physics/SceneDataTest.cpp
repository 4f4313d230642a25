#include "physics/PhysicsTestSupport.h"

#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/HingeJoint.h"

namespace vyr::test {
namespace {

class SceneDataTest : public PhysicsTest {
protected:
    // Scene text names its components by string, so their types must be registered before anything
    // is loaded. The registry outlives the single test, hence the helper that acts once per run.
    void SetUp() override { registerPhysicsTypesOnce(); }

    // Parses and builds a scene, then lets it wake; empty on success, else the error.
    std::string load(std::string_view text) {
        SceneDesc desc;
        std::string error;
        if (!parseSceneText(text, "test.json", world.scenes().templates(), world.settings(), desc,
                            error))
            return error;
        ObjectBuilder builder(world, world.scenes().templates());
        for (const ObjectDesc& root : desc.roots)
            if (!builder.build(root, nullptr)) {
                error = builder.error();
                builder.discard();
                return error;
            }
        if (!builder.resolve(ObjectBuilder::Scope::BuiltOnly)) {
            error = builder.error();
            builder.discard();
            return error;
        }
        for (GameObject* root : builder.built())
            world.release(*root);
        return {};
    }
};

TEST_F(SceneDataTest, ASceneConfiguresBodiesAndCollidersByTheirFieldNames) {
    const std::string error = load(R"({"name": "T", "objects": [
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
        {"name": "Crate", "position": [0, 3, 0], "components": [
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1], "friction": 0.9},
            {"type": "Rigidbody", "mass": 40, "drag": 0.5, "angularDrag": 1,
             "useGravity": true, "isKinematic": false, "constraints": 112}]},
        {"name": "Pole", "position": [5, 1, 0], "components": [
            {"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": 2,
             "isTrigger": true}]},
        {"name": "Walker", "position": [-5, 0, 0], "components": [
            {"type": "CharacterController", "radius": 0.4, "height": 1.8,
             "center": [0, 0.9, 0], "slopeLimit": 40, "stepOffset": 0.25, "skinWidth": 0.05}]}
    ]})");
    ASSERT_EQ(error, "");
    auto* crate = world.find("Crate")->getComponent<RigidBody>();
    EXPECT_EQ(crate->mass, 40);
    // The file gives the constraints as a bit mask: 112 = 16 + 32 + 64 has to equal
    // FreezeRotation.
    EXPECT_EQ(crate->constraints, FreezeRotation);
    // The scene sets no centre of mass, so the body takes it from the collider, whose centre is
    // 0.5 above the object's origin.
    EXPECT_TRUE(near(crate->centerOfMass(), {0, 0.5f, 0}));
    auto* pole = world.find("Pole")->getComponent<CapsuleCollider>();
    EXPECT_TRUE(pole->isTrigger);
    // Direction 2 lays the capsule along z, so its height of 3 shows up in that axis of the
    // bounds.
    EXPECT_NEAR(pole->bounds().size().z, 3, 1e-5f);
    EXPECT_EQ(world.find("Walker")->getComponent<CharacterController>()->stepOffset, 0.25f);
    // Falling 3 m takes about 0.8 s, and the remaining time lets the crate settle.
    seconds(2);
    EXPECT_NEAR(world.find("Crate")->transform().position().y, 0, 0.03f); // bottom face on y 0
}

TEST_F(SceneDataTest, ASceneDeclaresJointsBetweenItsBodies) {
    const std::string error = load(R"({"name": "T", "objects": [
        {"name": "Post", "components": [
            {"type": "BoxCollider", "size": [0.2, 2, 0.2]}, {"type": "Rigidbody", "mass": 0,
             "isKinematic": true}]},
        {"name": "Gate", "position": [0.7, 0, 0], "components": [
            {"type": "BoxCollider", "size": [1.2, 1.6, 0.05]}, {"type": "Rigidbody", "mass": 20},
            {"type": "HingeJoint", "connectedBody": "Post", "anchor": [-0.6, 0, 0],
             "axis": [0, 1, 0], "lowerAngle": -90, "upperAngle": 90, "breakForce": 5000,
             "enableCollision": true}]},
        {"name": "Lamp", "position": [0, 3, 0], "components": [
            {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "mass": 3},
            {"type": "ConeTwistJoint", "anchor": [0, 0.5, 0], "axis": [0, -1, 0],
             "swing1Span": 20, "swing2Span": 10, "twistSpan": 5}]}
    ]})");
    ASSERT_EQ(error, "");
    auto* gate = world.find("Gate")->getComponent<HingeJoint>();
    EXPECT_EQ(gate->connectedBody.get(), world.find("Post")->getComponent<RigidBody>());
    EXPECT_EQ(gate->upperAngle, 90);
    EXPECT_EQ(gate->breakForce, 5000);
    EXPECT_TRUE(gate->enableCollision);
    seconds(1);
    EXPECT_TRUE(gate->isHeld());
    EXPECT_NEAR(world.find("Gate")->transform().position().y, 0, 0.02f) << "hangs on its post";
    EXPECT_NEAR(world.find("Lamp")->transform().position().y, 3, 0.02f) << "hangs from the world";
}

TEST_F(SceneDataTest, AJointToAnObjectWithoutABodyIsAContentError) {
    const std::string error = load(R"({"name": "T", "objects": [
        {"name": "Wall"},
        {"name": "Door", "components": [{"type": "Rigidbody"},
            {"type": "FixedJoint", "connectedBody": "Wall"}]}]})");
    EXPECT_NE(error.find("no component of the referenced type"), std::string::npos) << error;
    EXPECT_EQ(world.find("Door"), nullptr);
}

TEST_F(SceneDataTest, AnUnknownFieldIsAContentError) {
    const std::string error = load(R"({"name": "T", "objects": [
        {"name": "Crate", "components": [{"type": "Rigidbody", "weight": 3}]}]})");
    EXPECT_NE(error.find("weight"), std::string::npos) << error;
    // The error names the field, and the object that carried it must not be left in the world.
    EXPECT_EQ(world.find("Crate"), nullptr);
}

TEST_F(SceneDataTest, ProjectSettingsListLayerPairsThatDoNotCollide) {
    std::string error;
    ASSERT_TRUE(world.settings().loadFromText(
        R"({"layers": {"8": "Ground", "9": "Player", "13": "Trigger"},
            "ignoreLayerCollisions": [["Player", "Trigger"], [8, 8]]})",
        "project.json", error))
        << error;
    // The pair was listed once, by name, and must hold in both orders. Names resolve through the
    // layers section of the same text, and a pair may also use plain indices, as [8, 8] does to
    // stop a layer from colliding with itself.
    EXPECT_FALSE(physics.layersCollide(9, 13));
    EXPECT_FALSE(physics.layersCollide(13, 9));
    EXPECT_FALSE(physics.layersCollide(8, 8));
    EXPECT_TRUE(physics.layersCollide(8, 9));
    EXPECT_TRUE(physics.layersCollide(0, 0));
}

struct BadSettingsCase {
    const char* name;
    const char* text;
    const char* message; // part of the error
};

class BadLayerMatrixTest : public SceneDataTest,
                           public testing::WithParamInterface<BadSettingsCase> {};

const BadSettingsCase badSettings[] = {
    {.name = "NotAList",
     .text = R"({"ignoreLayerCollisions": {"a": 1}})",
     .message = "/ignoreLayerCollisions: expected an array of layer pairs"},
    {.name = "NotAPair",
     .text = R"({"ignoreLayerCollisions": [[1, 2, 3]]})",
     .message = "/ignoreLayerCollisions/0: expected a pair"},
    {.name = "UnknownName",
     .text = R"({"ignoreLayerCollisions": [[0, "Nowhere"]]})",
     .message = "/ignoreLayerCollisions/0/1: expected a layer name"},
    {.name = "IndexOutOfRange",
     .text = R"({"ignoreLayerCollisions": [[32, 0]]})",
     .message = "/ignoreLayerCollisions/0/0"},
};

TEST_P(BadLayerMatrixTest, IsRefusedWithThePlaceAndChangesNothing) {
    const BadSettingsCase& c = GetParam();
    std::string error;
    ASSERT_TRUE(world.settings().loadFromText(R"({"tags": ["Old"]})", "project.json", error));
    // Skipping the case's opening brace splices its content behind the new tags, as in {"tags":
    // ["New"], "ignoreLayerCollisions": ...}. The valid part comes first, so a loader that applied
    // values while reading would already have taken over the tag "New" when it meets the error.
    const std::string text = std::string(R"({"tags": ["New"], )") + (c.text + 1);
    EXPECT_FALSE(world.settings().loadFromText(text, "project.json", error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A match for rfind at position 0 means that the error starts with the file name.
    EXPECT_EQ(error.rfind("project.json: ", 0), 0u) << error;
    EXPECT_FALSE(world.settings().hasTag("New"));
    EXPECT_TRUE(physics.layersCollide(0, 1));
}

INSTANTIATE_TEST_SUITE_P(Files, BadLayerMatrixTest, testing::ValuesIn(badSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDataTest, ASceneLoadEndsTheOldScenesContactsWithExits) {
    ASSERT_EQ(load(R"({"name": "T", "objects": [
        {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true,
                                         "size": [4, 4, 4]}]}]})"),
              "");
    GameObject& keeper = sphere("Keeper", {0, 0, 0}, 0.5f);
    // Without gravity the keeper floats at the middle of the zone, so its contact can end only
    // through the unload.
    keeper.getComponent<RigidBody>()->useGravity = false;
    auto* heard = keeper.addComponent<ContactRecorder>();
    world.dontDestroyOnLoad(keeper);
    steps(3);
    ASSERT_EQ(heard->count("triggerEnter:Zone"), 1);
    world.unloadSceneObjects();
    // No step runs between the unload and this check: the exit has to be delivered while the zone
    // is being removed.
    EXPECT_EQ(heard->count("triggerExit:Zone"), 1);
    // The count is taken after the unload, so a contact that lived on would raise it during the
    // next three steps.
    const int stays = heard->count("triggerStay:Zone");
    steps(3);
    EXPECT_EQ(heard->count("triggerStay:Zone"), stays);
    EXPECT_EQ(world.find("Zone"), nullptr);
}

} // namespace
} // namespace vyr::test
