#pragma once
// The running game: every scene object, the clock, the per-frame lists of components, scheduled
// calls, routines, deferred destroys and the scene switch. World::frame() is the frame pipeline;
// the order of its phases is what every component relies on.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/ProjectSettings.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

class Component;
class GameObject;
class SceneManager;
class Transform;
struct Template;
struct RoutineState;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the frame -------------------------------------------------------------------------
    // Runs one frame that lasted realDeltaSeconds of real time (the virtual clock's fixed frame
    // time when headless).
    void frame(double realDeltaSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Services& services() { return services_; }
    ProjectSettings& settings() { return settings_; }
    SceneManager& scenes() { return *scenes_; }

    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- objects ---------------------------------------------------------------------------
    // A new object, active at once (its components wake as they are added). With
    // activate = false it is held back until release(), so a loader can build a whole
    // hierarchy and configure it before anything wakes.
    GameObject& createObject(std::string name, Transform* parent = nullptr, bool activate = true);
    void release(GameObject& heldRoot);

    GameObject* instantiate(const Template& source, Transform* parent = nullptr);
    GameObject* instantiate(const Template& source, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    // Destroys at the end of this frame, or at the end of the frame in which the delay (scaled
    // seconds) has passed.
    void destroy(GameObject& object, float delaySeconds = 0);
    void destroy(Component& component, float delaySeconds = 0);
    // Runs the destruction callbacks now; memory is reclaimed at the end of the frame.
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);

    // Keeps the object's root alive across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // "Root/Child": scene roots first, inactive objects included.
    GameObject* find(std::string_view path) const;
    GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Depth-first over the scene roots in order.
    void forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // --- component services (used by Component) ----------------------------------------------
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    bool isRoutineRunning(RoutineId id) const;

    void schedule(Component& owner, std::string_view name, float delay, float interval,
                  std::function<void()> call);
    void cancelScheduled(const Component& owner, std::string_view name);
    bool isScheduled(const Component& owner, std::string_view name) const;

    // --- scene switching (used by SceneManager) -----------------------------------------------
    // Ends every object of earlier scenes except the survivors and starts a new scene id.
    void unloadSceneObjects();
    int currentSceneId() const { return sceneId_; }
    void markLevelLoaded();

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectBuilder;

    struct ScheduledCall;
    struct PendingDestroy {
        Object* target; // a GameObject or a Component; only used while `handle` is alive
        Handle handle;
        double due; // scaled seconds; 0 for "this frame"
    };
    enum TickList { UpdateList, FixedList, LateList, TickListCount };

    void componentActivated(Component& c);
    void componentDeactivated(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void addTicks(Component& c);
    void removeTicks(Component& c);
    void runTickList(TickList list);
    void compactTickList(TickList list);
    void runPendingStarts();

    void fixedStep();
    void runScheduledCalls();
    void resumeRoutines(bool fixedStepPass);
    void sweepRoutines();
    void runRoutine(RoutineState& state);
    void killRoutine(RoutineState& state);
    void endOfFrame();
    // Runs the queued destroys, and the ones their callbacks queue, until none is left.
    void flushPendingDestroys();
    // The template built held back under parent, or null with the error logged.
    GameObject* buildHeld(const Template& source, Transform* parent);
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void destroyNow(Object& target);
    void queueDestroy(Object& target, float delaySeconds);
    void reclaim();
    void queueReclaim(GameObject& o);

    void adoptRoot(GameObject& object);
    void dropRoot(GameObject& object);

    Time time_;
    Random random_;
    Services services_;
    ProjectSettings settings_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<EngineSystem*> systems_;
    bool quitRequested_ = false;
    int sceneId_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_; // owner of every live object
    std::vector<GameObject*> roots_;                   // scene roots in order
    std::vector<Component*> ticks_[TickListCount];
    size_t tickHoles_[TickListCount] = {};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_; // reused by runPendingStarts

    std::vector<std::unique_ptr<ScheduledCall>> scheduled_;
    std::vector<size_t> dueCalls_; // reused each frame
    uint64_t scheduleSequence_ = 0;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    RoutineId lastRoutineId_ = 0;

    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<PendingDestroy> destroyBatch_; // the ones being run, while callbacks queue more
    std::vector<PendingDestroy> timedDestroys_;
    // Objects that died or lost a component since the last reclaim, so an idle frame walks none.
    std::vector<GameObject*> toReclaim_;
    std::vector<GameObject*> destroying_; // the subtrees being destroyed now, nested ones above
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
};

} // namespace vyr

#include "platform/engine/GameObject.h"

template <class T>
T* vyr::World::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    for (GameObject* root : roots_) {
        found = root->getComponentInChildren<T>(includeInactive);
        if (found)
            break;
    }
    return found;
}

template <class T>
void vyr::World::findObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (GameObject* root : roots_)
        root->getComponentsInChildren(out, includeInactive);
}
