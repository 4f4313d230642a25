/*
 * Checks that effect components can be configured from scene-style JSON through the type registry,
 * and that the settings are in place by the time the component wakes. Each case names a registered
 * type, its fields, the shader its material should end up with and a check of the resulting
 * component. The test creates an object held back from waking, writes each field through its
 * codec, then releases the object and inspects the result. That order matters because the material
 * is made at wake from the shader name. A last test covers a shader name that is not known.
 */
#include "render/EffectsTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/EffectsTypes.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace vyr {
namespace {

// Stands in for a scene loader when fields refer to no other object or template. A deferred
// reference is dropped without an error and each template lookup finds nothing, so a case that
// needs either cannot be tested with it.
class NoLoad : public LoadContext {
public:
    void deferReference(std::string, void*, Assign) override {}
    const Template* findTemplate(std::string_view, std::string&) override { return nullptr; }
};

struct SceneCase {
    const char* name;
    const char* type;
    const char* fields; // as a scene file writes them
    const char* shader; // of the material made at wake
    // Runs after the object is released, so it sees the component as waking left it. The reference
    // casts inside the checks throw if the registry built a different type.
    std::function<void(Component&)> check;
};

const SceneCase sceneCases[] = {
    {.name = "LineRenderer",
     .type = "LineRenderer",
     .fields = R"({"positions": [[0, 0, 0], [0, 3, 0]], "startWidth": 0.3, "endWidth": 0.1,
                   "startColor": "#FF0000", "useWorldSpace": false, "shader": "Unlit"})",
     .shader = "Unlit",
     .check =
         [](Component& c) {
             auto& line = dynamic_cast<LineRenderer&>(c);
             EXPECT_EQ(line.positionCount(), 2);
             EXPECT_EQ(line.getPosition(1), (Vector3{0, 3, 0}));
             EXPECT_FLOAT_EQ(line.startWidth, 0.3f);
             EXPECT_FALSE(line.useWorldSpace);
             EXPECT_EQ(line.startColor, Color::red());
         }},
    {.name = "TrailRenderer",
     .type = "TrailRenderer",
     .fields = R"({"time": 2, "minVertexDistance": 0.5, "emitting": false, "sortingOrder": 3})",
     .shader = "Unlit/Transparent",
     .check =
         [](Component& c) {
             auto& trail = dynamic_cast<TrailRenderer&>(c);
             EXPECT_FLOAT_EQ(trail.time, 2);
             EXPECT_FALSE(trail.emitting);
             EXPECT_EQ(trail.sortingOrder, 3);
         }},
    {.name = "ParticleSystem",
     .type = "ParticleSystem",
     .fields = R"({"shape": "Sphere", "emissionRate": 3, "playOnAwake": false,
                   "startColor": [1, 0.5, 0, 0.5]})",
     .shader = "Particles/Additive",
     .check =
         [](Component& c) {
             auto& ps = dynamic_cast<ParticleSystem&>(c);
             EXPECT_EQ(ps.shape, ParticleShape::Sphere);
             EXPECT_FLOAT_EQ(ps.emissionRate, 3);
             // This depends on the field being written before release, since playOnAwake is about
             // what happens at wake.
             EXPECT_FALSE(ps.isPlaying()) << "playOnAwake off";
         }},
    {.name = "SpriteRenderer",
     .type = "SpriteRenderer",
     .fields = R"({"sprite": "Square", "color": "#00FF00", "flipX": true, "sortingOrder": -1})",
     .shader = "Sprites/Default",
     .check =
         [](Component& c) {
             auto& r = dynamic_cast<SpriteRenderer&>(c);
             EXPECT_EQ(r.sprite, Sprite::square());
             EXPECT_EQ(r.color, Color::green());
             EXPECT_TRUE(r.flipX);
             EXPECT_EQ(r.sortingOrder, -1);
         }},
};

class EffectsSceneData : public test::EffectsTest, public testing::WithParamInterface<SceneCase> {
protected:
    static TypeRegistry& registry() {
        static TypeRegistry r;
        // A static local is initialised once, so the types are registered on the first call only
        // and later cases share the filled registry. The comma expression just gives the
        // registration call a value to store.
        static const bool done = (registerEffectsTypes(r), true);
        (void)done;
        return r;
    }
};

TEST_P(EffectsSceneData, sceneFieldsConfigureTheComponentBeforeItWakes) {
    const SceneCase& c = GetParam();
    const TypeInfo* type = registry().find(c.type);
    ASSERT_TRUE(type);
    // The final false keeps the object from waking until release is called below, which leaves
    // time to add the component and fill in its fields.
    GameObject& o = world.createObject("Effect", nullptr, false);
    Component* component = o.addComponent(*type);
    ASSERT_TRUE(component);
    NoLoad ctx;
    const nlohmann::json fields = nlohmann::json::parse(c.fields);
    for (const auto& [key, value] : fields.items()) {
        // Fields are looked up by JSON key, and access gives the codec the place inside this
        // component to write to. A misspelt key or a value the codec refuses ends the test here,
        // with the key in the message.
        const FieldInfo* field = type->findField(key);
        ASSERT_TRUE(field) << key;
        std::string error;
        ASSERT_TRUE(field->codec->read(value, field->access(*component), ctx, error))
            << key << ": " << error;
    }
    world.release(o);
    auto& renderer = dynamic_cast<Renderer&>(*component);
    ASSERT_TRUE(renderer.material());
    // Only the LineRenderer case names a shader in its fields; the other three expect the one
    // their type starts with.
    EXPECT_EQ(renderer.material()->shader, c.shader);
    c.check(*component);
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectsSceneData, testing::ValuesIn(sceneCases),
                         [](const auto& info) { return std::string(info.param.name); });

using EffectsMaterial = test::EffectsTest;

TEST_F(EffectsMaterial, anUnknownShaderIsNamedInAWarningAndStillDraws) {
    // The warning log is shared state, so it is emptied first for the count of one to belong to
    // this object.
    log::clearWarnings();
    GameObject& o = world.createObject("Smoke", nullptr, false);
    auto* ps = o.addComponent<ParticleSystem>();
    ps->shader = "Particles/Glitter";
    // The shader name must be set before this call, because waking is when it is turned into a
    // material.
    world.release(o);
    ASSERT_EQ(log::warnings().size(), 1u);
    EXPECT_NE(log::warnings()[0].find("Particles/Glitter"), std::string::npos);
    EXPECT_TRUE(ps->material());
}

} // namespace
} // namespace vyr
