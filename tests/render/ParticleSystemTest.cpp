#include "render/EffectsTestSupport.h"

#include "platform/engine/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace vyr {
namespace {

using test::near;

class ParticleSystemTest : public test::EffectsTest {
protected:
    // A system configured before it wakes (so playOnAwake sees the settings).
    ParticleSystem& makeSystem(const std::function<void(ParticleSystem&)>& configure = {},
                               World* in = nullptr) {
        World& w = in ? *in : world;
        GameObject& o = w.createObject("Smoke", nullptr, false);
        auto* ps = o.addComponent<ParticleSystem>();
        ps->startLifetime = 100;
        if (configure)
            configure(*ps);
        w.release(o);
        return *ps;
    }
};

// The expected count is rate × seconds, which holds because the fixture's long lifetime lets no
// particle die during the run.
struct RateCase {
    const char* name;
    float rate;
    double seconds;
    int expected;
};

// 300 per second needs five births in a single 60 Hz frame, while 10 per second needs one birth in
// six frames, so fractions of a particle must carry over between frames.
const RateCase rateCases[] = {
    {.name = "TenPerSecondForOneSecond", .rate = 10, .seconds = 1, .expected = 10},
    {.name = "ThirtyPerSecondForHalfASecond", .rate = 30, .seconds = 0.5, .expected = 15},
    {.name = "FasterThanTheFrameRate", .rate = 300, .seconds = 1, .expected = 300},
    {.name = "RateZeroEmitsNothing", .rate = 0, .seconds = 2, .expected = 0},
};

class ParticleSystemRate : public ParticleSystemTest,
                           public testing::WithParamInterface<RateCase> {};

TEST_P(ParticleSystemRate, emitsTheRateTimesTheElapsedTime) {
    const RateCase& c = GetParam();
    ParticleSystem& ps = makeSystem([&](ParticleSystem& p) { p.emissionRate = c.rate; });
    seconds(c.seconds);
    // One particle of slack, because the summed 1/60 s steps can end just before or just after a
    // birth is due.
    EXPECT_NEAR(ps.particleCount(), c.expected, 1);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// the case names are written as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleSystemRate, testing::ValuesIn(rateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Births within a frame are spread between the emitter's last and current positions. The first
// frame after waking is the exception, otherwise an effect placed after creation would leave a
// trail from the origin.
TEST_F(ParticleSystemTest, birthsFollowTheEmitterAlongItsPathButNotFromWhereItWasMade) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) {
        // 600 per second is 10 births per frame, enough to see a spread within one frame. Zero
        // speed keeps particles where they were born.
        p.emissionRate = 600;
        p.startSpeed = 0;
    });
    ps.transform().setPosition({30, 0, 0}); // placed after it woke, as spawned effects are
    world.frame(1.0 / 60);
    ASSERT_NEAR(ps.particleCount(), 10, 1);
    for (const auto& p : ps.particles())
        EXPECT_EQ(p.position, (Vector3{30, 0, 0}));
    // Removes the first ten so that the loop below sees just the births of the second frame.
    ps.clear();
    ps.transform().setPosition({40, 0, 0}); // moving 10 m in one frame
    world.frame(1.0 / 60);
    // Both start values lie outside the path's outer ends, so an empty particle list gives 0 − 100
    // and fails the spread check.
    float nearest = 100, farthest = 0;
    for (const auto& p : ps.particles()) {
        EXPECT_GE(p.position.x, 30);
        EXPECT_LE(p.position.x, 40);
        nearest = std::min(nearest, p.position.x);
        farthest = std::max(farthest, p.position.x);
    }
    // Ten births evenly spaced over 10 m span about 9 m; 7 leaves room for one fewer birth and for
    // where the first falls.
    EXPECT_GT(farthest - nearest, 7) << "spread along the frame's path, not in one clump";
}

TEST_F(ParticleSystemTest, particlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) { p.startLifetime = 0.5f; });
    seconds(2);
    // At the default 10 per second, 20 are born in 2 s, but those older than 0.5 s are gone, which
    // leaves 10 × 0.5 = 5.
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    for (const auto& p : ps.particles())
        EXPECT_LT(p.age, 0.5f);
}

// Stopped and dead are separate states: isPlaying() drops at once, while isAlive() holds until the
// last particle has aged out.
TEST_F(ParticleSystemTest, stopHaltsEmissionAndTheLiveParticlesPlayOut) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) { p.startLifetime = 0.5f; });
    seconds(1);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive());
    const int live = ps.particleCount();
    seconds(0.25);
    EXPECT_LE(ps.particleCount(), live);
    // Now 0.75 s after the stop, past the 0.5 s lifetime of even the youngest particle.
    seconds(0.5);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    ps.play();
    seconds(1);
    EXPECT_NEAR(ps.particleCount(), 5, 1);
}

TEST_F(ParticleSystemTest, emissionRateChangedWhilePlayingTakesEffectAtOnce) {
    ParticleSystem& ps = makeSystem();
    seconds(1);
    ps.emissionRate = 40;
    seconds(1);
    // 10 from the first second plus 40 from the second. The slack is 2 because each of the two
    // rates can be off by one at its boundary.
    EXPECT_NEAR(ps.particleCount(), 50, 2);
    ps.emissionRate = 0;
    seconds(1);
    EXPECT_NEAR(ps.particleCount(), 50, 2);
}

TEST_F(ParticleSystemTest, thePauseStopsEmissionAndMotion) {
    ParticleSystem& ps = makeSystem();
    seconds(0.5);
    // A copy, not a reference: the comparison below needs the positions from before the pause.
    const std::vector<ParticleSystem::Particle> before = ps.particles();
    // Frames still run during the pause, but with a time scale of 0 they carry no game time.
    world.time().setTimeScale(0);
    seconds(1);
    // Asserted, since the loop indexes the live list with the old size.
    ASSERT_EQ(ps.particleCount(), int(before.size()));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ps.particles()[i].position, before[i].position);
}

TEST_F(ParticleSystemTest, aSeedReplaysTheSameParticles) {
    auto run = [this](uint64_t seed) {
        World w;
        w.random().seed(seed);
        ParticleSystem& ps = makeSystem(
            [](ParticleSystem& p) {
                p.shape = ParticleShape::Sphere;
                p.shapeRadius = 1;
            },
            &w);
        for (int i = 0; i < 60; ++i) // one second in the second world
            w.frame(frameTime);
        std::vector<Vector3> positions;
        for (const auto& p : ps.particles())
            positions.push_back(p.position);
        return positions;
    };
    const std::vector<Vector3> first = run(7);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, burstsEmitAtOnceWhetherPlayingOrNotUpToTheMaximum) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.maxParticles = 25;
    });
    seconds(1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.emit(20);
    EXPECT_EQ(ps.particleCount(), 20);
    ps.emit(20);
    // The second burst is cut to the 5 places left under the maximum of 25, not refused as a
    // whole.
    EXPECT_EQ(ps.particleCount(), 25);
    // No frame has run since the bursts, so the particles still sit at their birth point, the
    // emitter at the origin.
    for (const auto& p : ps.particles())
        EXPECT_EQ(p.position, Vector3::zero());
}

TEST_F(ParticleSystemTest, rateEmissionNeverPassesTheMaximum) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) {
        p.emissionRate = 1000;
        p.maxParticles = 40;
    });
    seconds(1);
    EXPECT_EQ(ps.particleCount(), 40);
}

// Playing outlasts emission: births end after 1 s, but the system counts as playing until the last
// particle has died.
TEST_F(ParticleSystemTest, aCycleThatDoesNotLoopEmitsForItsDurationThenEnds) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1;
        p.startLifetime = 0.5f;
        p.emissionRate = 20;
    });
    seconds(1);
    EXPECT_TRUE(ps.isPlaying());
    seconds(0.25);
    EXPECT_TRUE(ps.isPlaying()) << "its last particles are still in the air";
    // At 1.75 s the last births, from about 1 s, are 0.75 s old and past their 0.5 s lifetime.
    seconds(0.5);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, gravityModifierPullsParticlesDown) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.startSpeed = 0;
        p.gravityModifier = 2;
    });
    ps.emit(1);
    seconds(1);
    ASSERT_EQ(ps.particleCount(), 1);
    const auto& p = ps.particles()[0];
    EXPECT_TRUE(near(p.velocity, {0, -19.62f, 0}, 0.01f));
    EXPECT_NEAR(p.position.y, -9.81f, 0.2f); // ½·g·t², within the frame step's error
}

// Two limits on a spray: the widest angle allowed from forward, and whether it must reach behind.
// A limit of 180 degrees excludes nothing, so for the sphere the second field is the real check.
struct ShapeCase {
    const char* name;
    ParticleShape shape;
    float angle;        // cone angle
    Vector3 euler;      // emitter rotation
    float maxAngle;     // from the emitter's forward, degrees
    bool reachesBehind; // some particle flies backwards
};

const ShapeCase shapeCases[] = {
    {.name = "NarrowConeAlongForward",
     .shape = ParticleShape::Cone,
     .angle = 10,
     .euler = {0, 0, 0},
     .maxAngle = 10,
     .reachesBehind = false},
    {.name = "ConeFollowsTheEmittersTurn",
     .shape = ParticleShape::Cone,
     .angle = 30,
     .euler = {-90, 0, 0}, // pointing up, like an exhaust stack
     .maxAngle = 30,
     .reachesBehind = false},
    {.name = "SphereSpraysEveryWay",
     .shape = ParticleShape::Sphere,
     .angle = 0,
     .euler = {0, 0, 0},
     .maxAngle = 180,
     .reachesBehind = true},
};

class ParticleSystemShape : public ParticleSystemTest,
                            public testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleSystemShape, directionsStayInsideTheShape) {
    const ShapeCase& c = GetParam();
    ParticleSystem& ps = makeSystem([&](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape = c.shape;
        p.shapeAngle = c.angle;
        p.startSpeed = 3;
        // Turned before waking, and the angles below are measured from the turned forward, so a
        // cone that ignored the emitter's rotation would fail the second case.
        p.transform().setRotation(Quaternion::euler(c.euler));
    });
    // 200 random directions make it practically certain that a sphere sends some backwards. With
    // no frame run afterwards, gravity and ageing play no part.
    ps.emit(200);
    const Vector3 forward = ps.transform().forward();
    bool behind = false;
    for (const auto& p : ps.particles()) {
        EXPECT_NEAR(p.velocity.magnitude(), 3, 1e-3f);
        EXPECT_LE(Vector3::angle(forward, p.velocity), c.maxAngle + 0.01f);
        // A negative dot product means more than 90 degrees away from forward.
        behind = behind || Vector3::dot(forward, p.velocity) < 0;
    }
    EXPECT_EQ(behind, c.reachesBehind);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleSystemShape, testing::ValuesIn(shapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, disablingClearsAndEnablingPlaysAgain) {
    ParticleSystem& ps = makeSystem();
    seconds(1);
    // Both effects of disabling are checked without running a frame, so they must happen inside
    // the call.
    ps.setEnabled(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.setEnabled(true);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, billboardsFaceTheCameraAtTheirSize) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 3;
        p.startSpeed = 0;
        p.startSize = 0.5f;
        p.startColor = Color{1, 0.5f, 0, 0.25f};
    });
    ps.emit(5);
    const Quaternion view = Quaternion::euler(20, 135, 0);
    Mesh mesh;
    ps.buildMesh(view, mesh);
    ASSERT_TRUE(test::wellFormed(mesh));
    ASSERT_EQ(mesh.vertices.size(), 20u);
    const Vector3 eye = view * Vector3::back() * 50;
    EXPECT_TRUE(test::windsTowards(mesh, eye));
    for (size_t q = 0; q < 5; ++q) {
        const Vector3* v = &mesh.vertices[4 * q];
        // Square, in the view plane, centred on the particle.
        EXPECT_NEAR(Vector3::distance(v[0], v[1]), 0.5f, 1e-4f);
        EXPECT_NEAR(Vector3::distance(v[1], v[2]), 0.5f, 1e-4f);
        EXPECT_NEAR(Vector3::dot(v[2] - v[0], view * Vector3::forward()), 0, 1e-4f);
        EXPECT_TRUE(near((v[0] + v[2]) * 0.5f, ps.particles()[q].position));
        EXPECT_TRUE(near(mesh.colors[4 * q], Color{1, 0.5f, 0, 0.25f}));
    }
}

TEST_F(ParticleSystemTest, boundsCoverEveryParticleAndSubmitPlacesTheCloudThere) {
    ParticleSystem& ps = makeSystem([](ParticleSystem& p) {
        p.shape = ParticleShape::Sphere;
        p.emissionRate = 50;
        p.startSize = 0.4f;
    });
    ps.transform().setPosition({30, 2, 0});
    seconds(1);
    const Bounds b = ps.worldBounds();
    for (const auto& p : ps.particles())
        EXPECT_TRUE(b.contains(p.position + Vector3{0.19f, 0.19f, 0.19f}));

    GameObject& eye = world.createObject("Eye");
    auto* camera = eye.addComponent<Camera>();
    RenderQueue queue;
    queue.begin(*camera);
    ps.submit(queue);
    ASSERT_EQ(queue.items().size(), 1u);
    const DrawItem& item = queue.items()[0];
    EXPECT_TRUE(near(item.model.multiplyPoint3x4(Vector3::zero()), b.center));
    const Vector3* v = item.mesh->vertices.data();
    EXPECT_TRUE(
        near(item.model.multiplyPoint3x4((v[0] + v[2]) * 0.5f), ps.particles()[0].position));
}

} // namespace
} // namespace vyr
