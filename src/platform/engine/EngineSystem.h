#pragma once
// A platform service that takes part in the frame: input, physics, audio, rendering. The world
// calls the hooks at their fixed places in the frame (see World::frame); each hook is optional.

namespace vyr {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within each phase.
    virtual int order() const { return 0; }
    // Start of the frame, before any component runs: input polling.
    virtual void beginFrame(float /*unscaledDeltaTime*/) {}
    // The physics step of one fixed step, after every FixedUpdate.
    virtual void physicsStep(float /*fixedDeltaTime*/) {}
    // After the physics step: trigger and collision callbacks.
    virtual void dispatchPhysicsCallbacks() {}
    // After Update and the delays due this frame, before LateUpdate: animators and tweens, so
    // cameras and followers in LateUpdate see this frame's animated poses.
    virtual void animate() {}
    // After LateUpdate: visibility tests for the frame about to be drawn.
    virtual void visibility() {}
    // Drawing and immediate-mode GUI.
    virtual void render() {}
    // After the old scene's objects are gone and before the new one is built.
    virtual void sceneUnloaded() {}
};

} // namespace vyr
