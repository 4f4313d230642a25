#pragma once
// What the engine tests share: a journal that components and systems write their calls to, a
// probe component whose hooks log themselves and run actions a test hands it, a recording engine
// system, and the test world with probes in it. Scene files go in a ScratchDir and log lines
// into a LogCapture.

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::test {

// Every test starts with an empty journal (EngineTest::SetUp).
std::vector<std::string>& journal();
void note(std::string entry);
// The entries that start with prefix, in order.
std::vector<std::string> entriesOf(std::string_view prefix);

enum class Hook {
    Awake,
    OnEnable,
    Start,
    FixedUpdate,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy,
    Count
};

// Logs "<label>:<Hook>" for each lifecycle call, then runs the action set for that hook.
class Probe : public Component {
public:
    std::string label; // the object's name when empty
    bool logTicks = true;

    // Fields for the scene loader tests, one per kind of codec.
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vector3 offset;
    Ref<GameObject> target;
    Ref<Transform> targetTransform;
    Ref<Probe> targetProbe;
    TemplateRef spawn;
    int fired = 0; // runtime state: not settable from scene data

    void on(Hook hook, std::function<void(Probe&)> action);
    std::string name() const;

    void fire();
    void add(int amount);
    void scale(float factor);
    void toggle(bool value);
    void say(const std::string& words);

    static void reflect(TypeBuilder<Probe>& t);

protected:
    void awake() override { hit(Hook::Awake); }
    void onEnable() override { hit(Hook::OnEnable); }
    void start() override { hit(Hook::Start); }
    void fixedUpdate() override { hit(Hook::FixedUpdate); }
    void update() override { hit(Hook::Update); }
    void lateUpdate() override { hit(Hook::LateUpdate); }
    void onDisable() override { hit(Hook::OnDisable); }
    void onDestroy() override { hit(Hook::OnDestroy); }

private:
    void hit(Hook hook);
    std::function<void(Probe&)> actions_[size_t(Hook::Count)];
};

// A second registered type with no per-frame hooks, for typed references in scene files.
class Marker : public Component {
public:
    int id = 0;
    static void reflect(TypeBuilder<Marker>& t) { t.field("id", &Marker::id); }
};

// A component composed of a plain state struct, as large components group their fields.
struct GaugeState {
    float reading = 0; // inherited field, set from scene data
};
class Gauge : public Component, public GaugeState {
public:
    int needles = 1;
    static void reflect(TypeBuilder<Gauge>& t) {
        t.field("reading", &Gauge::reading).field("needles", &Gauge::needles);
    }
};

// Registers Probe, Marker and Gauge with the global type registry, once per run.
void registerTestTypes();

// Logs each engine phase it takes part in as "system:<phase>".
class RecordingSystem : public EngineSystem {
public:
    std::function<void()> onContacts; // runs in dispatchPhysicsCallbacks after logging

    void beginFrame(float) override { note("system:input"); }
    void physicsStep(float) override { note("system:physics"); }
    void dispatchPhysicsCallbacks() override {
        note("system:contacts");
        if (onContacts)
            onContacts();
    }
    void animate() override { note("system:animate"); }
    void visibility() override { note("system:visibility"); }
    void render() override { note("system:render"); }
    void sceneUnloaded() override { note("system:sceneUnloaded"); }
};

class EngineTest : public testing::Test, public TestWorld {
protected:
    void SetUp() override;
    // A probe on a new object; built held back so the actions are set before anything wakes.
    Probe& spawnProbe(const std::string& name, Transform* parent = nullptr,
                      const std::function<void(Probe&)>& configure = {});
};

} // namespace vyr::test
