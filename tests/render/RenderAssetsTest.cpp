// The CPU side of what the window draws: procedural meshes, textures and their PNG files,
// material blending, fog falloff and the GUI queue.

#include "render/RenderTestSupport.h"

#include "platform/render/Gui.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vyr::test {
namespace {

// The name is both the key given to Mesh::primitive() and the test's suffix.
struct PrimitiveCase {
    const char* name;
    Vector3 size; // of the local bounds
};

// Plane is flat along y and Quad along z, so their bounds have zero thickness there. Cylinder and
// Capsule are twice as tall as they are wide.
const PrimitiveCase primitiveCases[] = {
    {.name = "Cube", .size = {1, 1, 1}},     {.name = "Sphere", .size = {1, 1, 1}},
    {.name = "Cylinder", .size = {1, 2, 1}}, {.name = "Capsule", .size = {1, 2, 1}},
    {.name = "Plane", .size = {10, 0, 10}},  {.name = "Quad", .size = {1, 1, 0}},
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Size alone would not reveal a triangle wound the wrong way, so the winding is compared with the
// stored normals, triangle by triangle.
TEST_P(PrimitiveTest, IsCentredWithItsSizeAndEveryTriangleFacesOutwards) {
    const auto mesh = Mesh::primitive(GetParam().name);
    // Asserted because an unknown name returns null and the next line dereferences it.
    ASSERT_TRUE(mesh);
    const Bounds b = mesh->bounds();
    EXPECT_NEAR(b.center.magnitude(), 0, 1e-5f);
    EXPECT_NEAR((b.size() - GetParam().size).magnitude(), 0, 1e-4f);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const uint32_t a = mesh->indices[i], bb = mesh->indices[i + 1], c = mesh->indices[i + 2];
        // Checked before the indices are used, so a bad index ends the test instead of reading
        // past the vertex array.
        ASSERT_LT(std::max({a, bb, c}), mesh->vertices.size());
        // Front faces wind clockwise on screen: their cross product points at the viewer, and
        // for these shapes the viewer is outside, along the vertex normals.
        const Vector3 n = Vector3::cross(mesh->vertices[bb] - mesh->vertices[a],
                                         mesh->vertices[c] - mesh->vertices[a]);
        // The sum of the three normals stands for the triangle's outward side, which also works on
        // curved parts where they differ. The strict comparison fails a triangle with no area too,
        // since its cross product is zero.
        EXPECT_GT(Vector3::dot(n, mesh->normals[a] + mesh->normals[bb] + mesh->normals[c]), 0)
            << "triangle " << i / 3;
    }
    // The dot product above tests direction and not length, so unit length needs its own check.
    for (Vector3 n : mesh->normals)
        EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest, ::testing::ValuesIn(primitiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The vertex array is edited directly, so markChanged() has to follow an edit before bounds() is
// relied on. It also raises version(), which tells two states of the mesh apart.
TEST(MeshTest, BoundsFollowTheVerticesOnceMarkedChanged) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {2, 4, 6}};
    m.markChanged();
    EXPECT_EQ(m.bounds().center, (Vector3{1, 2, 3}));
    const uint64_t before = m.version();
    m.vertices.push_back({-2, 0, 0});
    m.markChanged();
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.bounds().min(), (Vector3{-2, 0, 0}));
    // An unknown primitive name gives null, not a fallback shape.
    EXPECT_EQ(Mesh::primitive("Teapot"), nullptr);
}

// Edges (0,1,0) and (1,0,0) have the cross product (0,0,−1). The second triangle names vertex 7 of
// 3 and must add nothing, not even to its valid corners 0 and 1.
TEST(MeshTest, NormalsComeFromTheValidTrianglesAndABadIndexIsPassedOver) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2, 0, 1, 7};
    m.recalculateNormals();
    ASSERT_EQ(m.normals.size(), 3u);
    for (const Vector3& n : m.normals)
        EXPECT_NEAR(n.z, -1.0f, 1e-6f) << "the front of a clockwise triangle faces the camera";
}

TEST(TextureTest, PixelsRoundTripThroughAPngFileWithRowZeroAtTheBottom) {
    Texture t(3, 2);
    // Red and blue sit in opposite corners of a 3 × 2 image, so a flip or mirror in just the
    // writer or just the reader would move them and fail the final comparison.
    t.setPixel(0, 0, Color::red());
    t.setPixel(2, 1, Color{0, 0, 1, 0.5f});
    t.setPixel(99, -5, Color::green()); // clamped to (2, 0)
    EXPECT_EQ(t.getPixel(2, 0), Color::green());
    const std::string path =
        (std::filesystem::temp_directory_path() / "vyr-render-texture.png").string();
    std::string error;
    ASSERT_TRUE(writePng(path, t, error)) << error;
    const auto loaded = Texture::loadPng(path, error);
    // Deleted before the assertions on the result, so a failed load does not leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->width(), 3);
    ASSERT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->pixels(), t.pixels());
}

TEST(TextureTest, ANonImageFileGivesAClearErrorAndNoTexture) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "vyr-render-not-an-image.png").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadPng() opens it.
    std::ofstream(path) << "hello";
    std::string error;
    EXPECT_EQ(Texture::loadPng(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos);
    std::filesystem::remove(path);
    // Cleared so that the check below cannot be met by the previous message. The file has been
    // deleted by now, so this second load covers a missing file.
    error.clear();
    EXPECT_EQ(Texture::loadPng(path, error), nullptr);
    EXPECT_NE(error.find("cannot read image"), std::string::npos);
}

// The blend mode and the queue number go together: in these rows opaque materials draw at 2000 and
// blended ones later, at 3000, over what is already there.
struct BlendCase {
    const char* shader;
    float alpha;
    Material::Blend blend;
    int queue;
};

// Standard switches from opaque to alpha blending when its colour's alpha is below 1, here 0.5.
// The transparent, sprite and particle shaders blend even at alpha 1.
const BlendCase blendCases[] = {
    {"Standard", 1, Material::Blend::Opaque, 2000},
    {"Standard", 0.5f, Material::Blend::Alpha, 3000},
    {"Unlit", 1, Material::Blend::Opaque, 2000},
    {"Unlit/Transparent", 1, Material::Blend::Alpha, 3000},
    {"Sprites/Default", 1, Material::Blend::Alpha, 3000},
    {"Particles/Additive", 1, Material::Blend::Additive, 3000},
};

TEST(MaterialTest, ShadersChooseHowTheyBlendAndWhenTheyDraw) {
    for (const BlendCase& c : blendCases) {
        Material m(c.shader, Color{1, 1, 1, c.alpha});
        EXPECT_EQ(m.blend(), c.blend) << c.shader << " alpha " << c.alpha;
        EXPECT_EQ(m.effectiveRenderQueue(), c.queue) << c.shader;
    }
    EXPECT_TRUE(Material::shaderExists("Skybox/6 Sided"));
    EXPECT_FALSE(Material::shaderExists("Legacy/Bumped"));
}

// Two names are routed to fields: _Color to color and _MainTex to mainTexture. Other names are
// looked up as stored, and a missing one reads as 0 or null without an error.
TEST(MaterialTest, NamedPropertiesReadBackAndMissingOnesReadEmpty) {
    Material m;
    m.setFloat("_Glossiness", 0.25f);
    m.setColor("_Color", Color::red());
    m.setColor("_EmissionColor", Color::blue());
    auto face = std::make_shared<Texture>(2, 2);
    m.setTexture("_FrontTex", face);
    m.setTexture("_MainTex", face);
    EXPECT_EQ(m.getFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.color, Color::red()) << "_Color is the main colour";
    EXPECT_EQ(m.getColor("_EmissionColor"), Color::blue());
    EXPECT_EQ(m.getTexture("_FrontTex"), face);
    EXPECT_EQ(m.mainTexture, face);
    EXPECT_EQ(m.getFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.getTexture("_BackTex"), nullptr);
}

// A factor of 1 means no fog and 0 means fully fogged. Linear at 20 m gives (30 − 20) / (30 − 10)
// = 0.5. Exponential gives e^−(0.05 · 20) = e^−1, and the squared mode agrees there because 1² =
// 1, so the 10 m row is the one that shows the squaring: (0.05 · 10)² = 0.25.
struct FogCase {
    const char* name;
    FogMode mode;
    float distance;
    float factor;
};

// Density 0.05 per metre, linear from 10 m to 30 m.
const FogCase fogCases[] = {
    {"LinearBeforeTheStart", FogMode::Linear, 5, 1},
    {"LinearHalfWay", FogMode::Linear, 20, 0.5f},
    {"LinearPastTheEnd", FogMode::Linear, 40, 0},
    {"Exponential", FogMode::Exponential, 20, std::exp(-1.0f)},
    {"ExponentialSquared", FogMode::ExponentialSquared, 20, std::exp(-1.0f)},
    {"ExponentialSquaredNear", FogMode::ExponentialSquared, 10, std::exp(-0.25f)},
};

TEST(FogTest, TheFactorFallsWithDistanceAsEachModeSays) {
    for (const FogCase& c : fogCases) {
        RenderSettings s;
        s.fog = true;
        s.fogMode = c.mode;
        s.fogDensity = 0.05f;
        s.fogStartDistance = 10;
        s.fogEndDistance = 30;
        EXPECT_NEAR(s.fogFactor(c.distance), c.factor, 1e-5f) << c.name;
        // Switching fog off overrides the mode and distances, so the factor is exactly 1 however
        // far away the point is.
        s.fog = false;
        EXPECT_EQ(s.fogFactor(c.distance), 1.0f) << c.name << " without fog";
    }
}

// The usual (end − distance) / (end − start) fails here: with start 10 and end 5 it gives 0.98 at
// 9.9 m and 1.02 at 10.1 m, growing with distance, and equal values would divide by zero. A hard
// step at the start replaces it.
TEST(FogTest, AnEndAtOrBeforeTheStartIsAWallOfFogAtTheStart) {
    RenderSettings s;
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 10;
    s.fogEndDistance = 5;
    EXPECT_EQ(s.fogFactor(9.9f), 1.0f);
    EXPECT_EQ(s.fogFactor(10.1f), 0.0f);
}

TEST_F(RenderWorldTest, GuiItemsSortBackToFrontByDepthAndHeadlessFramesEmptyTheQueue) {
    Texture t(1, 1);
    Gui* gui = world.services().get<Gui>();
    ASSERT_TRUE(gui);
    gui->drawTexture({0, 0, 1, 1}, t, Color::red(), 0, {}, 0);
    gui->drawTexture({0, 0, 1, 1}, t, Color::green(), 0, {}, 5);
    gui->drawTexture({0, 0, 1, 1}, t, Color::blue(), 0, {}, 0);
    const auto& items = gui->sortedItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].color, Color::green()) << "the deepest is drawn first";
    EXPECT_EQ(items[1].color, Color::red()) << "equal depths keep their call order";
    EXPECT_EQ(items[2].color, Color::blue());
    frames(1);
    EXPECT_TRUE(gui->items().empty());
}

} // namespace
} // namespace vyr::test
