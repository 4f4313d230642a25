#pragma once
// A platform service that takes part in the frame: input, physics, audio, rendering. The world
// calls the hooks at their fixed places in the frame (see World::frame); each hook is optional.

namespace vyr {

// Where each system runs within a phase of the frame: lower first, ties in the order the systems
// were added. The whole order stands here, so a new system finds its neighbours in one place.
enum class SystemOrder : int {
    // The console's and scripts' pointer commands put their mouse events into the input before
    // the input applies this frame's events.
    PointerScript = -110,
    // The input polled at the very start of the frame (InputPoll, in the program and the tools),
    // so every component of the frame sees the same input.
    Input = -100,
    // Animators, ahead of the tweens: animation events may start or cancel tweens. Ties with
    // input, with which it shares no phase.
    Animation = -100,
    // Finished downloads handed to their callbacks before the systems after it, and game code,
    // look.
    Web = -90,
    // Tweens, after the animators whose events may start them. Ties with the downloads, with
    // which it shares no phase.
    Tweens = -90,
    // The ads service after input, so this frame's taps dismiss an overlay, and before game code.
    Ads = -80,
    // The navigation crowd moves after input and before the fixed steps and Update, so Update
    // reads this frame's positions.
    Navigation = -50,
    // The UI routes this frame's pointer events after input and before game code, and queues
    // its drawing before the render system empties the GUI queue.
    Ui = -40,
    // Physics (3D and 2D), audio and every system that needs no place of its own.
    Default = 0,
    // The ads overlay queued as GUI items just before the render system draws and empties the
    // GUI queue.
    AdOverlay = 90,
    // Visibility and drawing, once everything else has moved and queued its GUI items.
    Render = 100,
    // A tool's recorder (the flight lab's trace row) after every other system's hook, once the
    // physics callbacks have run and the bodies have moved.
    Recorder = 1000,
};

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within each phase: a system returns its SystemOrder.
    virtual int order() const { return int(SystemOrder::Default); }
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
