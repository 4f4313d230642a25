#include "render/EffectsTestSupport.h"

#include "platform/engine/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCodec.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace vyr {
namespace {

using test::near;

// GoogleTest builds a new fixture for each test and each parameter, so the mesh starts empty and
// nothing carries over.
class SpriteRendererTest : public test::EffectsTest {
protected:
    // The object is active from the start, so the sprite arrives after the component is already on
    // it. A test that must set things before waking creates its object itself.
    SpriteRenderer& makeRenderer(std::shared_ptr<Sprite> sprite) {
        auto* r = world.createObject("Block").addComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return *r;
    }
    Mesh mesh;
};

// The quad's size is the rectangle divided by pixels per unit, and its lower corner is minus pivot
// times size. For 64 × 32 pixels at 32 per unit that is 2 × 1 m, so a centred pivot puts the
// corner at (−1, −0.5).
struct QuadCase {
    const char* name;
    Rect rect; // pixels of a 128 × 64 texture
    float pixelsPerUnit;
    Vector2 pivot;
    Vector3 min, max; // expected quad corners, metres
    // Start and extent as fractions of the texture, not two corners: the atlas cell at (64, 32)
    // starts at 64/128 = 0.5 and 32/64 = 0.5.
    Rect uv;          // expected texture coordinates
};

// The last row has a pivot that is off centre along x alone: 1.28 m wide with pivot 0.25 runs from
// −0.32 to 0.96, while the height of 0.64 m stays centred. Swapped axes would show up here.
const QuadCase quadCases[] = {
    {.name = "CentredPivot",
     .rect = {0, 0, 64, 32},
     .pixelsPerUnit = 32,
     .pivot = {0.5f, 0.5f},
     .min = {-1, -0.5f, 0},
     .max = {1, 0.5f, 0},
     .uv = {0, 0, 0.5f, 0.5f}},
    {.name = "BottomLeftPivot",
     .rect = {0, 0, 64, 32},
     .pixelsPerUnit = 32,
     .pivot = {0, 0},
     .min = {0, 0, 0},
     .max = {2, 1, 0},
     .uv = {0, 0, 0.5f, 0.5f}},
    {.name = "TopRightPivotOfAnAtlasCell",
     .rect = {64, 32, 64, 32},
     .pixelsPerUnit = 64,
     .pivot = {1, 1},
     .min = {-1, -0.5f, 0},
     .max = {0, 0, 0},
     .uv = {0.5f, 0.5f, 0.5f, 0.5f}},
    {.name = "WholeTextureAtAHundredPixelsPerMetre",
     .rect = {0, 0, 128, 64},
     .pixelsPerUnit = 100,
     .pivot = {0.25f, 0.5f},
     .min = {-0.32f, -0.32f, 0},
     .max = {0.96f, 0.32f, 0},
     .uv = {0, 0, 1, 1}},
};

class SpriteQuad : public SpriteRendererTest, public testing::WithParamInterface<QuadCase> {};

TEST_P(SpriteQuad, quadSizeComesFromPixelsPerUnitAndSitsOnThePivot) {
    const QuadCase& c = GetParam();
    auto texture = std::make_shared<Texture>(128, 64);
    SpriteRenderer& r =
        makeRenderer(std::make_shared<Sprite>(texture, c.rect, c.pivot, c.pixelsPerUnit));
    r.buildMesh(mesh);
    ASSERT_TRUE(test::wellFormed(mesh));
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_TRUE(near(mesh.vertices[0], c.min));
    EXPECT_TRUE(near(mesh.vertices[2], c.max));
    EXPECT_TRUE(near(Vector3::fromXY(mesh.uv[0]), {c.uv.x, c.uv.y, 0}));
    EXPECT_TRUE(near(Vector3::fromXY(mesh.uv[2]), {c.uv.x + c.uv.width, c.uv.y + c.uv.height, 0}));
    // Seen by the minigame camera, which looks along +z from behind the sprites.
    EXPECT_TRUE(test::windsTowards(mesh, {0, 0, -10}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteQuad, testing::ValuesIn(quadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A flip mirrors the quad about the pivot, not about its middle, so an off-centre sprite also
// shifts: x from −0.5 to 1.5 becomes −1.5 to 0.5.
struct FlipCase {
    const char* name;
    bool flipX, flipY;
    Vector3 min, max; // expected corners; the sprite is 2 × 1 m with the pivot at (0.25, 0.25)
    // Reads 1 on a flipped axis, because the image's far edge has moved to the low side.
    Vector2 uvAtMin;  // texture coordinate at the bottom-left corner
};

const FlipCase flipCases[] = {
    {.name = "Unflipped",
     .flipX = false,
     .flipY = false,
     .min = {-0.5f, -0.25f, 0},
     .max = {1.5f, 0.75f, 0},
     .uvAtMin = {0, 0}},
    {.name = "FlipX",
     .flipX = true,
     .flipY = false,
     .min = {-1.5f, -0.25f, 0},
     .max = {0.5f, 0.75f, 0},
     .uvAtMin = {1, 0}},
    {.name = "FlipY",
     .flipX = false,
     .flipY = true,
     .min = {-0.5f, -0.75f, 0},
     .max = {1.5f, 0.25f, 0},
     .uvAtMin = {0, 1}},
    {.name = "FlipBoth",
     .flipX = true,
     .flipY = true,
     .min = {-1.5f, -0.75f, 0},
     .max = {0.5f, 0.25f, 0},
     .uvAtMin = {1, 1}},
};

class SpriteFlip : public SpriteRendererTest, public testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlip, flipsMirrorAboutThePivotAndKeepFacingTheCamera) {
    const FlipCase& c = GetParam();
    SpriteRenderer& r = makeRenderer(std::make_shared<Sprite>(
        std::make_shared<Texture>(4, 2), Rect{0, 0, 4, 2}, Vector2{0.25f, 0.25f}, 2.0f));
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    r.buildMesh(mesh);
    EXPECT_TRUE(near(mesh.vertices[0], c.min));
    EXPECT_TRUE(near(mesh.vertices[2], c.max));
    EXPECT_TRUE(near(Vector3::fromXY(mesh.uv[0]), Vector3::fromXY(c.uvAtMin)));
    EXPECT_TRUE(test::windsTowards(mesh, {0, 0, -10}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteFlip, testing::ValuesIn(flipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteRendererTest, colourTintsEveryVertex) {
    SpriteRenderer& r = makeRenderer(Sprite::square());
    r.color = Color{0.2f, 0.8f, 0.4f, 1};
    r.buildMesh(mesh);
    for (const Color& c : mesh.colors)
        EXPECT_TRUE(near(c, Color{0.2f, 0.8f, 0.4f, 1}));
}

// Having no sprite is a valid state. The bounds become a point at the object's position instead of
// staying at the world origin.
TEST_F(SpriteRendererTest, withoutASpriteNothingIsDrawnAndTheBoundsShrinkToTheObject) {
    SpriteRenderer& r = makeRenderer(nullptr);
    r.transform().setPosition({3, 4, 0});
    r.buildMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_EQ(r.worldBounds(), Bounds({3, 4, 0}, Vector3::zero()));
}

TEST_F(SpriteRendererTest, boundsFollowTheObjectsPlacement) {
    SpriteRenderer& r = makeRenderer(
        std::make_shared<Sprite>(nullptr, Rect{0, 0, 200, 100}, Vector2{0, 0}, 100.0f));
    Transform& t = r.transform();
    t.setPosition({10, 0, 0});
    t.setRotation(Quaternion::euler(0, 0, 90)); // a quarter turn in the x/y plane
    t.setLocalScale({3, 3, 3});
    const Bounds b = r.worldBounds();
    // The 2 × 1 m quad scaled 3 and turned: 3 m across x, 6 m up y.
    EXPECT_TRUE(near(b.size(), {3, 6, 0}));
    EXPECT_TRUE(near(b.min(), {7, 0, 0}));
}

TEST_F(SpriteRendererTest, makesItsOwnSpriteMaterialShowingTheSpritesTexture) {
    GameObject& eye = world.createObject("Eye");
    eye.transform().setPosition({0, 0, -10});
    auto* camera = eye.addComponent<Camera>();
    auto texture = std::make_shared<Texture>(8, 8);
    SpriteRenderer& r = makeRenderer(Sprite::create(texture, {0.5f, 0.5f}, 8));
    ASSERT_TRUE(r.material());
    EXPECT_EQ(r.material()->shader, "Sprites/Default");
    r.sortingOrder = 2;
    r.transform().setPosition({1, 2, 0});
    RenderQueue queue;
    queue.begin(*camera);
    r.submit(queue);
    ASSERT_EQ(queue.items().size(), 1u);
    EXPECT_EQ(r.material()->mainTexture, texture);
    EXPECT_EQ(queue.items()[0].sortingOrder, 2);
    EXPECT_TRUE(near(queue.items()[0].model.multiplyPoint3x4(Vector3::zero()), {1, 2, 0}));

    // A changed colour is drawn at the next submit.
    r.color = Color::red();
    queue.begin(*camera);
    r.submit(queue);
    EXPECT_TRUE(near(queue.items()[0].mesh->colors[0], Color::red()));
}

// A material from outside may be shared with other renderers, so waking must neither replace it
// nor write the sprite's texture into it.
TEST_F(SpriteRendererTest, aMaterialHandedInIsKeptAsItIs) {
    // Created inactive so that the material is in place before the renderer wakes.
    GameObject& o = world.createObject("Block", nullptr, false);
    auto* r = o.addComponent<SpriteRenderer>();
    auto glow = std::make_shared<Material>("Particles/Additive");
    r->setMaterial(glow);
    r->sprite = Sprite::create(std::make_shared<Texture>(2, 2));
    world.release(o);
    EXPECT_EQ(r->material(), glow);
    // Still null although the sprite has a texture, which shows that the material was left
    // untouched.
    EXPECT_EQ(r->material()->mainTexture, nullptr);
}

// The fields after ok have defaults because a refused row has no use for them, and a null row
// needs just its flag.
struct CodecCase {
    const char* name;
    const char* json;
    bool ok;
    bool null = false;  // reads as no sprite
    Vector2 size = {};  // metres, when it reads as a sprite
    Vector2 pivot = {}; // when it reads as a sprite
};

// Three forms are accepted: the name Square, null, and an object with a size and an optional pivot
// that defaults to the centre. The refused rows each break one rule, such as a negative size or an
// unknown key.
const CodecCase codecCases[] = {
    {.name = "Square", .json = R"("Square")", .ok = true, .size = {1, 1}, .pivot = {0.5f, 0.5f}},
    {.name = "Null", .json = "null", .ok = true, .null = true},
    {.name = "SizedRectangle",
     .json = R"({"size": [0.5, 2], "pivot": [0, 1]})",
     .ok = true,
     .size = {0.5f, 2},
     .pivot = {0, 1}},
    {.name = "SizeOnlyKeepsTheCentre",
     .json = R"({"size": [3, 1]})",
     .ok = true,
     .size = {3, 1},
     .pivot = {0.5f, 0.5f}},
    {.name = "UnknownName", .json = R"("Circle")", .ok = false},
    {.name = "UnknownKey", .json = R"({"texture": "block.png"})", .ok = false},
    {.name = "NegativeSize", .json = R"({"size": [-1, 1]})", .ok = false},
    {.name = "SizeNotAPair", .json = R"({"size": 2})", .ok = false},
    {.name = "Number", .json = "4", .ok = false},
};

class SpriteCodecRead : public testing::TestWithParam<CodecCase> {};

// The smallest context that read() can be called with. It ignores deferred references and finds no
// templates, which is enough because the sprite values here name no other object.
class NoLoad : public LoadContext {
public:
    void deferReference(std::string, void*, Assign) override {}
    const Template* findTemplate(std::string_view, std::string&) override { return nullptr; }
};

TEST_P(SpriteCodecRead, readsSceneSpritesAndRefusesAnythingElseWithAReason) {
    const CodecCase& c = GetParam();
    const FieldCodec* codec = CodecOf<std::shared_ptr<Sprite>>::get();
    auto sprite = Sprite::square();
    NoLoad ctx;
    std::string error;
    const bool ok = codec->read(nlohmann::json::parse(c.json), &sprite, ctx, error);
    ASSERT_EQ(ok, c.ok) << error;
    if (!ok) {
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(sprite, Sprite::square()) << "a refused value leaves the field as it was";
        return;
    }
    if (c.null) {
        EXPECT_EQ(sprite, nullptr);
        return;
    }
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(near(Vector3::fromXY(sprite->size()), Vector3::fromXY(c.size)));
    EXPECT_TRUE(near(Vector3::fromXY(sprite->pivot()), Vector3::fromXY(c.pivot)));
    // What is written reads back the same.
    nlohmann::json out;
    codec->write(&sprite, out);
    std::shared_ptr<Sprite> again;
    ASSERT_TRUE(codec->read(out, &again, ctx, error)) << error;
    EXPECT_TRUE(near(Vector3::fromXY(again->size()), Vector3::fromXY(c.size)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteCodecRead, testing::ValuesIn(codecCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr
