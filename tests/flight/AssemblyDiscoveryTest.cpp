// The discovery passes over built object trees: what is listed, what is skipped, the limits,
// the centre of mass, the body bounds, the hidden renderers and the exact assembly log.
#include "flight/AssemblyTestSupport.h"
#include "flight/GCenter.h"
#include "flight/GDrive.h"
#include "flight/GPivot.h"
#include "flight/GSurface.h"
#include "flight/GTrail.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/Near.h"

namespace vyr::test {
namespace {

// The markers in a name are matched independently, so a single object yields one record in each
// matching list.
TEST_F(AssemblyTest, OneObjectCanBeSeveralPartsAtOnce) {
    part("rotor_surface_pivot_engine_center_");
    discover();
    EXPECT_EQ(aircraft.labeled_surfaces_count, 1);
    EXPECT_EQ(aircraft.labeled_surfacepivots_count, 1);
    EXPECT_EQ(aircraft.labeled_surfacedrives_count, 1);
}

// When an object has both the component and the marker for the same kind of part, the component
// wins and the marker adds no labeled record. Otherwise the part would count twice in the
// simulation.
TEST_F(AssemblyTest, APartComponentIsListedOnceAsAComponent) {
    GameObject& fin = part("fin_surface_pivot_drive_");
    fin.addComponent<GSurface>();
    fin.addComponent<GPivot>();
    fin.addComponent<GDrive>();
    discover();
    EXPECT_EQ(aircraft.surfaces_count, 1);
    EXPECT_EQ(aircraft.labeled_surfaces_count, 0);
    EXPECT_EQ(aircraft.surfacepivots_count, 1);
    EXPECT_EQ(aircraft.labeled_surfacepivots_count, 0);
    EXPECT_EQ(aircraft.surfacedrives_count, 1);
    EXPECT_EQ(aircraft.labeled_surfacedrives_count, 0);
    EXPECT_EQ(aircraft.surfaces[0], fin.getComponent<GSurface>());
}

// The wing's world scale is (8, 1, 2) under the doubled root, and dividing by the simulation scale
// of 2 gives (4, 0.5, 1). Its areas are then 0.5 * 1, 4 * 1 and 4 * 0.5. The yaw of 90 must not
// swap x and z, since sizes are taken along the object's own axes.
TEST_F(AssemblyTest, SurfacesAreMeasuredFromTheirWorldBoxOverTheSimulationScale) {
    root.transform().setLocalScale({2, 2, 2});
    GameObject& wing = part("wing_surface_", nullptr, {1, 0, 0});
    wing.transform().setLocalScale({4, 0.5f, 1});
    wing.transform().setLocalRotation(Quaternion::euler({0, 90, 0}));
    GameObject& fin = part("Fin");
    fin.transform().setLocalScale({0.25f, 1, 3});
    auto* finSurface = fin.addComponent<GSurface>();
    aircraft.globalSimulationScale = 2;
    discover();
    const auto& s = onlySurface();
    EXPECT_NEAR(s.cachedXScale, 4, 1e-4f);
    EXPECT_NEAR(s.cachedYScale, 0.5f, 1e-4f);
    EXPECT_NEAR(s.cachedZScale, 1, 1e-4f);
    EXPECT_NEAR(s.cachedXSurface, 0.5f, 1e-4f);
    EXPECT_NEAR(s.cachedYSurface, 4, 1e-4f);
    EXPECT_NEAR(s.cachedZSurface, 2, 1e-4f);
    // The position stays in world units and is not divided: local x of 1 under the doubled root is
    // 2.
    EXPECT_TRUE(near(s.lastPosition, Vector3{2, 0, 0}, 1e-4f));
    EXPECT_NEAR(finSurface->cachedZScale, 3, 1e-4f);
    EXPECT_NEAR(finSurface->cachedXSurface, 3, 1e-4f);
}

TEST_F(AssemblyTest, SurfacesAndDrivesGetTheirLineRenderers) {
    GameObject& fin = part("Fin");
    auto* surface = fin.addComponent<GSurface>();
    GameObject& prop = part("Prop");
    // Added before discovery, so the pass has to reuse this renderer rather than replace it.
    auto* existing = prop.addComponent<LineRenderer>();
    auto* drive = prop.addComponent<GDrive>();
    GameObject& wing = part("wing_surface_");
    GameObject& engine = part("x_engine_");
    discover();
    EXPECT_EQ(surface->lineRenderer.get(), fin.getComponent<LineRenderer>());
    EXPECT_EQ(drive->lineRenderer.get(), existing);
    EXPECT_EQ(onlySurface().lineRenderer.get(), wing.getComponent<LineRenderer>());
    // Checked separately, because the comparison below would also hold if both sides were null.
    EXPECT_NE(aircraft.labeled_surfacedrives[0].lineRenderer.get(), nullptr);
    EXPECT_EQ(aircraft.labeled_surfacedrives[0].lineRenderer.get(),
              engine.getComponent<LineRenderer>());
}

struct HideCase {
    const char* name;
    // Adds a GSurface to the object, in addition to whatever its name says.
    bool surfaceComponent;
    bool renderPhysicSurfaces;
    // Whether the object's mesh renderer is still enabled after discovery.
    bool visible;
};

class RendererHiding : public AssemblyTest, public testing::WithParamInterface<HideCase> {};

// Two things hide a mesh: the hide marker in a name, and a surface or engine part while physics
// surfaces are not rendered. Pivots are not affected by that setting. On an object with a GSurface
// the hide marker has no effect, so Fin_hide_ stays visible while the setting is on.
const HideCase hideCases[] = {
    {.name = "Body", .surfaceComponent = false, .renderPhysicSurfaces = true, .visible = true},
    {.name = "x_hide_", .surfaceComponent = false, .renderPhysicSurfaces = true, .visible = false},
    {.name = "x_surface_",
     .surfaceComponent = false,
     .renderPhysicSurfaces = true,
     .visible = true},
    {.name = "x_surface_hide_",
     .surfaceComponent = false,
     .renderPhysicSurfaces = true,
     .visible = false},
    {.name = "x_surface_",
     .surfaceComponent = false,
     .renderPhysicSurfaces = false,
     .visible = false},
    {.name = "Fin", .surfaceComponent = true, .renderPhysicSurfaces = false, .visible = false},
    {.name = "Fin_hide_", .surfaceComponent = true, .renderPhysicSurfaces = true, .visible = true},
    {.name = "x_engine_",
     .surfaceComponent = false,
     .renderPhysicSurfaces = false,
     .visible = false},
    {.name = "x_pivot_", .surfaceComponent = false, .renderPhysicSurfaces = false, .visible = true},
};

TEST_P(RendererHiding, HidesOnlyTheObjectsOwnRendererWhenAsked) {
    GameObject& o = part(GetParam().name);
    auto* mesh = o.addComponent<MeshRenderer>();
    if (GetParam().surfaceComponent)
        o.addComponent<GSurface>();
    aircraft.globalRenderPhysicSurfaces = GetParam().renderPhysicSurfaces;
    discover();
    EXPECT_EQ(mesh->enabled(), GetParam().visible) << GetParam().name;
    // Objects that are neither surface nor drive may have no line renderer, so its absence is not
    // a failure.
    if (auto* line = o.getComponent<LineRenderer>()) {
        EXPECT_TRUE(line->enabled()) << "the force line is not the object's look";
    }
}

// The cases are numbered instead of named, as x_surface_ occurs twice and GoogleTest needs unique
// test names.
INSTANTIATE_TEST_SUITE_P(Assembly, RendererHiding, testing::ValuesIn(hideCases));

// Parts are numbered from 0, so s100 and m100 are the first ones over the limit of 100 records.
// For a surface the heading line is still logged, but its exponent is not. Sound markers fill a
// list of their own, so the surfaces do not use up its slots.
TEST_F(AssemblyTest, TheHundredAndFirstPartIsLoggedButNotListed) {
    for (int i = 0; i < 101; ++i) {
        part("s" + std::to_string(i) + "_surface_exponent:3_");
        part("m" + std::to_string(i) + "_enginehispeed_");
    }
    discover();
    EXPECT_EQ(aircraft.labeled_surfaces_count, 100);
    EXPECT_EQ(aircraft.labeled_surfaces[99].gameObject->name(), "s99_surface_exponent:3_");
    EXPECT_FLOAT_EQ(aircraft.labeled_surfaces[99].coefficientExponent, 3);
    EXPECT_TRUE(logged("s100_surface_exponent:3_ has <Labeled>Surface"));
    EXPECT_FALSE(logged("    s100_surface_exponent:3_ exponent is [3]"));
    EXPECT_EQ(aircraft.labeled_surfacemisc_count, 100);
    EXPECT_TRUE(logged("m99_enginehispeed_ has <Labeled>HiSpeed"));
    EXPECT_FALSE(logged("m100_enginehispeed_ has <Labeled>HiSpeed"))
        << "sound markers and cameras beyond the limit are not logged";
}

// The limit for components matches the one for labeled parts, and the list keeps the order of
// creation. Fin100 is logged but gets no line renderer, so code that handles a GSurface cannot
// take that pointer for granted.
TEST_F(AssemblyTest, AHundredAndOneComponentsListTheFirstHundred) {
    std::vector<GSurface*> all;
    for (int i = 0; i < 101; ++i)
        all.push_back(part("Fin" + std::to_string(i)).addComponent<GSurface>());
    discover();
    EXPECT_EQ(aircraft.surfaces_count, 100);
    EXPECT_EQ(aircraft.surfaces[99], all[99]);
    EXPECT_TRUE(logged("Fin100 has GSurface"));
    EXPECT_EQ(all[100]->lineRenderer.get(), nullptr);
}

// The walk stops at an inactive object, so its active descendants are skipped in both the surface
// and the trail lists. An active object without a marker, such as the second Holder, is still
// walked through.
TEST_F(AssemblyTest, AnInactiveChildHidesItsWholeSubtree) {
    GameObject& off = part("off_surface_");
    part("deep_surface_", &part("Holder", &off));
    part("lit_trail_", &off);
    off.setActive(false);
    GameObject& on = part("Holder");
    part("kept_surface_", &on);
    discover();
    ASSERT_EQ(aircraft.labeled_surfaces_count, 1);
    EXPECT_EQ(aircraft.labeled_surfaces[0].gameObject->name(), "kept_surface_");
    EXPECT_EQ(aircraft.labeled_surfacetrails_count, 0);
}

// Level 1 is a direct child of the root. Twelve nested objects carry both markers, and level 12 is
// dropped from both lists, which shows that the two passes share the same depth limit. Parents are
// listed before their children, so index 10 is level 11.
TEST_F(AssemblyTest, PartsAreFoundDownToElevenLevels) {
    GameObject* parent = &root;
    for (int level = 1; level <= 12; ++level) {
        parent = &part("l" + std::to_string(level) + "_surface_trail_", parent);
    }
    discover();
    EXPECT_EQ(aircraft.labeled_surfaces_count, 11);
    EXPECT_EQ(aircraft.labeled_surfaces[10].gameObject->name(), "l11_surface_trail_");
    EXPECT_EQ(aircraft.labeled_surfacetrails_count, 11);
}

// The list is filled as B, x, C, a. Only slots 0, 2 and 3 hold cameras, and sorting places a, B, C
// in those slots while the sound marker stays in slot 1. The order ignores case: by character
// code, B and C would come before a.
TEST_F(AssemblyTest, CamerasAreSortedByNameAmongTheCameraSlots) {
    part("B_camera_");
    part("x_enginehispeed_");
    part("C_fixedcamera_");
    part("a_camera_");
    discover();
    ASSERT_EQ(aircraft.labeled_surfacemisc_count, 4);
    EXPECT_EQ(aircraft.labeled_surfacemisc[0].gameObject->name(), "a_camera_");
    EXPECT_EQ(aircraft.labeled_surfacemisc[1].gameObject->name(), "x_enginehispeed_");
    EXPECT_EQ(aircraft.labeled_surfacemisc[2].gameObject->name(), "B_camera_");
    EXPECT_EQ(aircraft.labeled_surfacemisc[3].gameObject->name(), "C_fixedcamera_");
    // This flag came with the fixed camera from slot 2. If only the object were swapped, the flag
    // would stay behind on another camera.
    EXPECT_FALSE(aircraft.labeled_surfacemisc[3].cameraCanRotate) << "records move whole";
}

// The root is moved and turned so that world coordinates would give other numbers. In its frame
// the surfaces lie at (-1, 0, 2), (3, 0.5, -4) and (0, 2, 0), where the second includes its
// holder's height of 1. Positions alone count, not sizes, and the pivot at 50 must not widen the
// bounds.
TEST_F(AssemblyTest, BodyBoundsSpanTheSurfacesInTheAircraftsFrame) {
    root.transform().setPosition({100, 50, 0});
    root.transform().setRotation(Quaternion::euler({0, 90, 0}));
    part("a_surface_", nullptr, {-1, 0, 2});
    part("b_surface_", &part("Holder", nullptr, {0, 1, 0}), {3, -0.5f, -4});
    part("Fin", nullptr, {0, 2, 0}).addComponent<GSurface>();
    part("far_pivot_", nullptr, {50, 50, 50});
    discover();
    EXPECT_NEAR(aircraft.body_min_x, -1, 1e-4f);
    EXPECT_NEAR(aircraft.body_max_x, 3, 1e-4f);
    EXPECT_NEAR(aircraft.body_min_y, 0, 1e-4f);
    EXPECT_NEAR(aircraft.body_max_y, 2, 1e-4f);
    EXPECT_NEAR(aircraft.body_min_z, -4, 1e-4f);
    EXPECT_NEAR(aircraft.body_max_z, 2, 1e-4f);
}

// Turning and moving the root separates its frame from the world's. A marker at local (0.5, 0.5,
// -1) has world position (9.5, 0.5, 1), so a centre stored in world coordinates would fail these
// tests.
class CentreOfMass : public AssemblyTest {
protected:
    CentreOfMass() {
        root.transform().setPosition({10, 0, 0});
        root.transform().setRotation(Quaternion::euler({0, 180, 0}));
    }
};

// The markers are visited in order and each overwrites the centre, so CG replaces first_center_.
// The result goes to both the aircraft and the body, which must agree. Only the component writes a
// log line; the name marker is silent.
TEST_F(CentreOfMass, StartsFromTheBodysAndTheLastMarkerWins) {
    auto* body = root.addComponent<RigidBody>();
    body->setCenterOfMass({0, -0.25f, 0});
    part("first_center_", nullptr, {0, 0, 1});
    part("Holder", nullptr, {0, 1, 0});
    GameObject& cg = part("CG", &root, {0.5f, 0.5f, -1});
    cg.addComponent<GCenter>();
    aircraft.FindNodes(root, 0);
    EXPECT_TRUE(near(aircraft.center, Vector3{0.5f, 0.5f, -1}, 1e-4f));
    EXPECT_TRUE(near(body->centerOfMass(), Vector3{0.5f, 0.5f, -1}, 1e-4f));
    EXPECT_TRUE(logged("CG has GCenter"));
    EXPECT_FALSE(logged("first_center_ has GCenter"));
}

// The aircraft's copy is filled from the body even when no marker is found, so it does not stay at
// zero.
TEST_F(CentreOfMass, WithoutMarkersIsTheBodysOwn) {
    auto* body = root.addComponent<RigidBody>();
    body->setCenterOfMass({0, -0.25f, 0.5f});
    aircraft.FindNodes(root, 0);
    EXPECT_TRUE(near(aircraft.center, Vector3{0, -0.25f, 0.5f}, 1e-5f));
}

// The marker at z = 1 is ignored when there is no RigidBody to apply it to, and the centre keeps
// its zero value.
TEST_F(CentreOfMass, WithoutABodyMarkersChangeNothing) {
    part("first_center_", nullptr, {0, 0, 1});
    aircraft.FindNodes(root, 0);
    EXPECT_TRUE(near(aircraft.center, Vector3::zero(), 1e-6f));
}

// Widths are multiplied by the simulation scale: 0.5 * 3 = 1.5 and 1 * 3 = 3. The texture scale
// matches the 300 line points, so the two have to change together. An end alpha of 0 makes the
// trail fade out.
TEST_F(AssemblyTest, TheSecondPassListsTrailComponentsWithTheirLines) {
    GameObject& smoke = part("Smoke");
    auto* trail = smoke.addComponent<GTrail>();
    trail->startWidth = 0.5f;
    trail->endWidth = 1;
    aircraft.globalSimulationScale = 3;
    discover();
    ASSERT_EQ(aircraft.surfacetrails_count, 1);
    EXPECT_EQ(aircraft.surfacetrails[0], trail);
    ASSERT_EQ(trail->linePoints.size(), 300u);
    LineRenderer* line = trail->lineRenderer.get();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->startWidth, 1.5f);
    EXPECT_FLOAT_EQ(line->endWidth, 3);
    EXPECT_FLOAT_EQ(line->startColor.r, 0.5f);
    EXPECT_FLOAT_EQ(line->endColor.a, 0);
    ASSERT_NE(line->material(), nullptr);
    EXPECT_EQ(line->material()->shader, "Particles/Additive");
    EXPECT_FLOAT_EQ(line->material()->mainTextureScale.x, 300);
    EXPECT_TRUE(logged("Smoke has GTrail"));
}

// A second run resets the counts instead of appending. The record is also rebuilt from the name,
// so the 9 written between the runs gives way to the 3 in the label.
TEST_F(AssemblyTest, RunningThePassesAgainStartsTheListsOver) {
    part("a_surface_exponent:3_");
    part("t_trail_");
    discover();
    aircraft.labeled_surfaces[0].coefficientExponent = 9;
    discover();
    EXPECT_EQ(aircraft.labeled_surfaces_count, 1);
    EXPECT_FLOAT_EQ(aircraft.labeled_surfaces[0].coefficientExponent, 3);
    EXPECT_EQ(aircraft.labeled_surfacetrails_count, 1);
}

TEST_F(AssemblyTest, WritesTheAssemblyLogInOrder) {
    part("wing_surface_id:LeftWing_exponent:3_");
    part("elev_pivot_up_axis1:elevator_axis1max:20_");
    part("prop_engine_dryForce:5_powered:false_");
    part("Fin").addComponent<GSurface>();
    part("CG").addComponent<GCenter>();
    part("cg_center_");
    part("cam_camera_");
    aircraft.FindNodes(root, 0);
    const std::vector<std::string> expected = {
        "wing_surface_id:LeftWing_exponent:3_ has <Labeled>Surface",
        "  wing_surface_id:LeftWing_exponent:3_ id is [LeftWing]",
        "    wing_surface_id:LeftWing_exponent:3_ id is [leftwing]",
        "  wing_surface_id:LeftWing_exponent:3_ shape is [x+default, x-default, y+default, "
        "y-default, z+default, z-default]",
        "    wing_surface_id:LeftWing_exponent:3_ exponent is [3]",
        "elev_pivot_up_axis1:elevator_axis1max:20_ has <Labeled>Pivot",
        "  elev_pivot_up_axis1:elevator_axis1max:20_ axis_rotation is <up>",
        "    elev_pivot_up_axis1:elevator_axis1max:20_ axis1 is [elevator]",
        "    elev_pivot_up_axis1:elevator_axis1max:20_ axis1max is [20]",
        "prop_engine_dryForce:5_powered:false_ has <Labeled>Drive",
        "    prop_engine_dryForce:5_powered:false_ dryForce is [5]",
        "    prop_engine_dryForce:5_powered:false_ dryForce is [5]",
        "    prop_engine_dryForce:5_powered:false_ powered is [false]",
        "Fin has GSurface",
        "CG has GCenter",
        "cam_camera_ has <Labeled>CameraPosition",
    };
    EXPECT_EQ(debugLines(), expected);
}

TEST_F(AssemblyTest, NumbersAndTextsLogThroughTheFirstAircraftFlagsThroughThisOne) {
    World other;
    GAircraft& first = *other.createObject("First").addComponent<GAircraft>();
    first.setEnabled(false);
    first.globalDebugNodes = false;
    GAircraft::singleton = &first;
    part("prop_engine_dryForce:5_powered:false_pivotId:x_");
    aircraft.FindNodes(root, 0);
    const std::vector<std::string> expected = {
        "prop_engine_dryForce:5_powered:false_pivotId:x_ has <Labeled>Drive",
        "    prop_engine_dryForce:5_powered:false_pivotId:x_ powered is [false]",
    };
    EXPECT_EQ(debugLines(), expected);
    GAircraft::singleton = &aircraft;
}

// With a null singleton the number lines fall back to the aircraft being assembled, so the pointer
// must be tested before its logging setting is read.
TEST_F(AssemblyTest, BeforeAnyAircraftStartedNumbersLogThroughThisOne) {
    GAircraft::singleton = nullptr;
    part("x_surface_exponent:3_");
    aircraft.FindNodes(root, 0);
    EXPECT_TRUE(logged("    x_surface_exponent:3_ exponent is [3]"));
}

TEST_F(AssemblyTest, WritesNothingWithDebugNodesOff) {
    aircraft.globalDebugNodes = false;
    part("wing_surface_exponent:3_");
    part("Fin").addComponent<GSurface>();
    discover();
    EXPECT_TRUE(debugLines().empty());
    EXPECT_FLOAT_EQ(onlySurface().coefficientExponent, 3);
    EXPECT_FALSE(aircraft.log("x"));
    aircraft.globalDebugNodes = true;
    EXPECT_TRUE(aircraft.log("x"));
}

} // namespace
} // namespace vyr::test
