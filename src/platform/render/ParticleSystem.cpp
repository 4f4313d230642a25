#include "platform/render/ParticleSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

constexpr float StandardGravity = 9.81f; // m/s², what gravityModifier scales
// Room kept at enable so a busy effect does not grow its buffer while it plays; larger caps
// grow on demand.
constexpr int ReservedParticles = 4096;

} // namespace

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("shape", &ParticleSystem::shape)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("shader", &ParticleSystem::shader)
        .field<int>("sortingOrder", &ParticleSystem::sortingOrder)
        .state("playing", &ParticleSystem::playing_)
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop)
        .op("Clear", &ParticleSystem::clear)
        .op("Emit", &ParticleSystem::emit);
}

void ParticleSystem::awake() {
    if (!materials.empty())
        return;
    if (!Material::shaderExists(shader))
        log::warn("{}: ParticleSystem: unknown shader \"{}\"; drawn as Standard",
                  gameObject().path(), shader);
    setMaterial(std::make_shared<Material>(shader));
}

void ParticleSystem::play() {
    if (playing_)
        return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    // Where it stands is read in the first frame: an effect placed right after it woke must not
    // streak from where it was made.
    emitterPlaced_ = false;
}

void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    const Vector3 here = transform().position();
    for (int i = 0; i < count; ++i)
        spawn(here, 0);
}

void ParticleSystem::onRendererEnable() {
    particles_.reserve(size_t(std::clamp(maxParticles, 0, ReservedParticles)));
    if (playOnAwake)
        play();
}

void ParticleSystem::onRendererDisable() {
    stop();
    clear();
}

void ParticleSystem::advance(float dt) {
    const Vector3 pull = Vector3::down() * (StandardGravity * gravityModifier * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += pull;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::spawn(Vector3 origin, float age) {
    if (int(particles_.size()) >= maxParticles)
        return;
    Random& rng = random();
    Vector3 offset, direction;
    if (shape == ParticleShape::Sphere) {
        const Vector3 p = rng.insideUnitSphere();
        direction = p.normalized();
        if (direction == Vector3::zero())
            direction = Vector3::up();
        offset = p * shapeRadius;
    } else {
        // A point of the unit disc picks both the start on the emitting disc and the slope
        // out of it, so particles from the rim fly out at the full cone angle.
        const Vector2 c = rng.insideUnitCircle();
        const float slope = std::tan(mathf::clamp(shapeAngle, 0.0f, 89.0f) * mathf::Deg2Rad);
        direction = Vector3{c.x * slope, c.y * slope, 1}.normalized();
        offset = Vector3{c.x, c.y, 0} * shapeRadius;
    }
    const Quaternion rotation = transform().rotation();
    Particle p;
    p.velocity = rotation * direction * startSpeed;
    p.position = origin + rotation * offset;
    p.color = startColor;
    p.size = startSize;
    p.age = age;
    p.lifetime = startLifetime;
    if (age > 0) {
        // Born during the frame: it has already flown for part of it.
        const Vector3 pull = Vector3::down() * (StandardGravity * gravityModifier);
        p.position += p.velocity * age + pull * (0.5f * age * age);
        p.velocity += pull * age;
    }
    if (p.age < p.lifetime)
        particles_.push_back(p);
}

void ParticleSystem::lateUpdate() {
    const float dt = world().time().deltaTime();
    if (dt <= 0)
        return;
    advance(dt);
    const Vector3 here = transform().position();
    if (!emitterPlaced_) {
        lastEmitterPosition_ = here;
        emitterPlaced_ = true;
    }
    if (emitting_) {
        // The part of this frame that lies inside the cycle's emission time.
        float window = dt;
        if (!looping && cycleTime_ + dt >= duration) {
            window = std::max(0.0f, duration - cycleTime_);
            emitting_ = false;
        }
        cycleTime_ += dt;
        if (looping && duration > 0)
            cycleTime_ = mathf::repeat(cycleTime_, duration);
        const float rate = std::max(emissionRate, 0.0f);
        const float owed = emitCarry_ + rate * window;
        const int births = int(owed);
        for (int j = 1; j <= births && int(particles_.size()) < maxParticles; ++j) {
            // The moment within the frame when the j-th particle was due, and where the emitter
            // was then: a fast emitter leaves an even line, not clumps at each frame.
            const float bornAt = (float(j) - emitCarry_) / rate;
            spawn(Vector3::lerp(lastEmitterPosition_, here, bornAt / dt), dt - bornAt);
        }
        emitCarry_ = owed - float(births);
    }
    lastEmitterPosition_ = here;
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::buildMesh(const Quaternion& cameraRotation, Mesh& mesh, Vector3 origin) const {
    mesh.clear();
    const Vector3 right = cameraRotation * Vector3::right();
    const Vector3 up = cameraRotation * Vector3::up();
    for (const Particle& p : particles_) {
        const Vector3 r = right * (0.5f * p.size), u = up * (0.5f * p.size);
        const Vector3 c = p.position - origin;
        const uint32_t base = uint32_t(mesh.vertices.size());
        // Counter-clockwise as the camera sees it: bottom-left, bottom-right, top-right, top-left.
        mesh.vertices.insert(mesh.vertices.end(), {c - r - u, c + r - u, c + r + u, c - r + u});
        mesh.uv.insert(mesh.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh.colors.insert(mesh.colors.end(), {p.color, p.color, p.color, p.color});
        mesh.indices.insert(mesh.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.markChanged();
}

Bounds ParticleSystem::worldBounds() const {
    if (particles_.empty())
        return Bounds(transform().position(), Vector3::zero());
    Vector3 lo = particles_[0].position, hi = lo;
    float size = 0;
    for (const Particle& p : particles_) {
        lo = Vector3::min(lo, p.position);
        hi = Vector3::max(hi, p.position);
        size = std::max(size, p.size);
    }
    Bounds b;
    b.setMinMax(lo, hi);
    b.expand(size);
    return b;
}

void ParticleSystem::submit(RenderQueue& queue) {
    const auto mat = material();
    if (!mat || particles_.empty())
        return;
    // Drawn at the middle of the cloud, so blended sorting sees where the particles are.
    const Vector3 origin = worldBounds().center;
    buildMesh(queue.camera().transform().rotation(), mesh_, origin);
    queue.add(mesh_, *mat, Matrix4x4::translate(origin), sortingOrder);
}

} // namespace vyr
