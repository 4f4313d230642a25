#pragma once
// Simple particle effects: exhaust smoke driven by the throttle, blood puffs, mission markers.
// Particles are born at the emitter at a rate per second (changeable at run time) or in bursts,
// fly straight under an optional share of gravity and die after their lifetime. They live in
// world space, simulate in scaled time with the world's seeded random (a seed replays the same
// smoke), and are drawn as camera-facing squares.

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <string>
#include <vector>

namespace vyr {

struct Quaternion;

// Where particles start and which way they fly, in the emitter's frame.
enum class ParticleShape {
    Cone,   // from a disc of shapeRadius across local z, within shapeAngle of local forward
    Sphere, // from inside a ball of shapeRadius, straight outwards
};

class ParticleSystem : public Renderer {
public:
    static void reflect(TypeBuilder<ParticleSystem>& t);

    struct Particle {
        Vector3 position; // metres, world space
        Vector3 velocity; // metres per second, world space
        Color color;      // vertex colour of its square
        float size;       // metres, width of its square
        float age;        // scaled seconds since birth
        float lifetime;   // scaled seconds it lives
    };

    float duration = 5.0f;             // seconds of emission per cycle; a non-looping system stops
    bool looping = true;               // start the next cycle at once instead of stopping
    bool playOnAwake = true;           // play when the component is enabled
    float emissionRate = 10.0f;        // particles per second while playing; 0 for bursts only
    float startLifetime = 5.0f;        // seconds each particle lives
    float startSpeed = 5.0f;           // metres per second at birth
    float startSize = 1.0f;            // metres across
    Color startColor = Color::white(); // vertex colour, multiplies the material's
    float gravityModifier = 0.0f;      // share of the standard 9.81 m/s² pull
    int maxParticles = 1000;           // live particles at most; births beyond it are dropped
    ParticleShape shape = ParticleShape::Cone; // start positions and directions
    float shapeAngle = 25.0f;                  // degrees from forward at the cone's rim, 0..89
    float shapeRadius = 0.0f;                  // metres: the cone's disc, the sphere's ball
    // Scene data: the shader of the material made at wake when code gave none (the colours are
    // the vertices').
    std::string shader = "Particles/Additive";

    // Starts emitting (a new cycle when stopped); nothing when already playing.
    void play();
    // Stops emitting; the live particles play out.
    void stop();
    // Removes every live particle (emission goes on when playing).
    void clear();
    // From play() until stop(), or until a non-looping cycle has ended and its particles died.
    bool isPlaying() const { return playing_; }
    // Playing or with live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // Births count particles now at the emitter, playing or not.
    void emit(int count);

    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Fills mesh with one square per particle facing a camera of the given world rotation:
    // world positions less origin, the point it is then drawn at.
    void buildMesh(const Quaternion& cameraRotation, Mesh& mesh,
                   Vector3 origin = Vector3::zero()) const;

    Bounds worldBounds() const override;
    void submit(RenderQueue& queue) override;

protected:
    void awake() override;
    void onRendererEnable() override;
    void onRendererDisable() override;
    void lateUpdate() override;

private:
    // Moves and ages the live particles by dt, dropping the ones whose time is up.
    void advance(float dt);
    // A particle born `age` seconds ago at `origin`, already moved that far.
    void spawn(Vector3 origin, float age);

    std::vector<Particle> particles_; // live ones, in no particular order
    bool playing_ = false;            // from play() until stop() or a finished non-looping cycle
    bool emitting_ = false;           // playing and not past a non-looping cycle's end
    float cycleTime_ = 0;             // scaled seconds into the current cycle
    float emitCarry_ = 0;             // fraction of a particle owed from earlier frames
    Vector3 lastEmitterPosition_;     // where the emitter was at the end of the last frame
    bool emitterPlaced_ = false; // lastEmitterPosition_ is known (not before a cycle's first frame)
    Mesh mesh_;                  // the last squares built, drawn by the backend
};

} // namespace vyr
