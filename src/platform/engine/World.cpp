#include "platform/engine/World.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/RoutineState.h"
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <cassert>

namespace vyr {

// One delayed or repeating call. The owner pointer is only compared; ownerHandle tells whether
// that component still exists. Cancelling sets the flag, and runScheduledCalls() erases the entry
// later.
struct World::ScheduledCall {
    const Component* owner;
    Handle ownerHandle;
    std::string name;
    double due;     // scaled seconds
    float interval; // < 0: once
    uint64_t sequence;
    std::function<void()> call;
    bool cancelled = false;
};

World::World()
    : scenes_(std::make_unique<SceneManager>(*this)) {}

World::~World() {
    // Suspended coroutine frames go first, while the objects their locals may refer to still
    // exist.
    for (auto& s : routines_)
        if (s->top)
            s->top.destroy();
    routines_.clear();
    // Objects go without callbacks: the game is over.
    roots_.clear();
    objects_.clear();
}

void World::addSystem(EngineSystem* system) {
    // Kept as a plain pointer, so a system has to be removed before it is destroyed. The stable
    // sort leaves systems of equal order() in the sequence they were added.
    systems_.push_back(system);
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void World::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------------------------------------
// The frame pipeline.

void World::frame(double realDeltaSeconds) {
    Time& t = time_;
    // Real time takes the whole delta; scaled time takes the cut and scaled one. For a 1 s hitch
    // with a maximum of 1/3 s and time scale 0.5, unscaledTime_ grows by 1 and time_ by about
    // 0.167.
    t.unscaledDeltaTime_ = float(realDeltaSeconds);
    t.unscaledTime_ += realDeltaSeconds;
    // A long hitch is cut short: the game slows down rather than bursting physics steps.
    double dt = std::min(realDeltaSeconds, double(t.maximumDeltaTime_)) * t.timeScale_;
    t.deltaTime_ = float(dt);
    t.time_ += dt;
    ++t.frameCount_;

    // 1. Input first, so every component of this frame sees the same keys and touches.
    for (EngineSystem* s : systems_)
        s->beginFrame(t.unscaledDeltaTime_);

    // 2. Fixed steps catch the physics clock up with scaled time (none at time scale 0), each
    //    one FixedUpdate, then the physics step, then its contact callbacks, then the routines
    //    waiting for a fixed step. The cap drops the rest of a backlog instead of spiralling.
    t.fixedAccumulator_ += dt;
    // With a 0.02 s step, a frame of 0.05 s runs two steps and carries 0.01 s over to the next
    // frame.
    int steps = 0;
    while (t.fixedAccumulator_ >= t.fixedDeltaTime_ && steps < t.maxFixedStepsPerFrame_) {
        t.fixedAccumulator_ -= t.fixedDeltaTime_;
        ++steps;
        fixedStep();
    }
    // Example with a step of 0.02 s and a cap of 8: a frame of 1/3 s spends 0.16 s and leaves
    // about 0.173 s, which is dropped. A remainder shorter than one step is kept.
    if (steps == t.maxFixedStepsPerFrame_ && t.fixedAccumulator_ >= t.fixedDeltaTime_)
        t.fixedAccumulator_ = 0;

    // 3. Update. Components enabled since the last pass get their Start first.
    runPendingStarts();
    runTickList(UpdateList);

    // 4. Delays that came due: scheduled calls, then routines (which see this frame's Update).
    runScheduledCalls();
    resumeRoutines(false);

    // 5. Animation and tweens, then LateUpdate: cameras and followers read the poses Update and
    //    the animation have settled.
    for (EngineSystem* s : systems_)
        s->animate();
    runTickList(LateList);

    // 6. Visibility, then drawing, with the poses of this frame final.
    for (EngineSystem* s : systems_)
        s->visibility();
    for (EngineSystem* s : systems_)
        s->render();

    // 7. Deferred destroys, then a requested scene switch: last, so nothing this frame ran on
    //    half-removed objects.
    endOfFrame();
}

void World::fixedStep() {
    Time& t = time_;
    // While the flag is set, time() and deltaTime() read the fixed clock for the hooks, callbacks
    // and routines below. The count goes up before the routines run, so one that suspended in the
    // previous step is ready in this one.
    t.inFixedStep_ = true;
    t.fixedTime_ += t.fixedDeltaTime_;
    ++t.fixedStepCount_;
    runPendingStarts();
    runTickList(FixedList);
    for (EngineSystem* s : systems_)
        s->physicsStep(t.fixedDeltaTime_);
    for (EngineSystem* s : systems_)
        s->dispatchPhysicsCallbacks();
    resumeRoutines(true);
    t.inFixedStep_ = false;
}

void World::endOfFrame() {
    const double now = time_.time_;
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].due <= now) {
            pendingDestroys_.push_back(timedDestroys_[i]);
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    flushPendingDestroys();
    scenes_->applyPendingLoad();
    reclaim();
}

void World::flushPendingDestroys() {
    assert(destroyBatch_.empty() && "a destroy callback unloaded the scene");
    while (!pendingDestroys_.empty()) {
        // Callbacks that destroy more add to pendingDestroys_, not to the batch being walked, and
        // the outer loop picks them up. The handle test skips a target queued twice or already
        // gone with its parent.
        destroyBatch_.swap(pendingDestroys_);
        for (const PendingDestroy& d : destroyBatch_)
            if (Object::isAlive(d.handle))
                destroyNow(*d.target);
        destroyBatch_.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void World::componentActivated(Component& c) {
    if (!c.alive())
        return;
    // awake() runs once in a component's life, even when the component is disabled. It may destroy
    // the component or deactivate the object, so the state is tested again before enabling.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && c.alive() && c.gameObject_->activeInHierarchy_)
        enableComponent(c);
}

void World::componentDeactivated(Component& c) {
    disableComponent(c);
    // An inactive object runs no routines.
    stopRoutines(c);
}

void World::enableComponent(Component& c) {
    if (c.live_ || !c.alive())
        return;
    // Set before the callback, so a nested call returns at once and an onEnable() that disables
    // its own component is noticed below.
    c.live_ = true;
    c.onEnable();
    if (!c.live_)
        return;
    if (c.started_) {
        addTicks(c);
    } else if (!c.pendingStart_) {
        // Disabled and enabled again before its start, a component keeps its one entry in the
        // queue.
        c.pendingStart_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void World::disableComponent(Component& c) {
    if (!c.live_)
        return;
    // Off the tick lists before onDisable(), so the component gets no further tick, and disabling
    // it again inside the callback does nothing.
    c.live_ = false;
    removeTicks(c);
    c.onDisable();
}

void World::runPendingStarts() {
    // Start may enable further components; they start in this same pass.
    while (!pendingStarts_.empty()) {
        startBatch_.clear();
        startBatch_.swap(pendingStarts_);
        for (const Ref<Component>& ref : startBatch_) {
            Component* c = ref.get();
            if (!c)
                continue;
            // Cleared even when the component is disabled and skipped, so its next enable can
            // queue it again.
            c->pendingStart_ = false;
            if (!c->live_ || c->started_)
                continue;
            c->started_ = true;
            c->start();
            if (c->live_ && c->alive())
                addTicks(*c);
        }
    }
}

void World::addTicks(Component& c) {
    static constexpr uint8_t bits[TickListCount] = {Component::TickUpdate, Component::TickFixed,
                                                    Component::TickLate};
    for (int k = 0; k < TickListCount; ++k) {
        // A negative tickIndex_ means the component is not in that list; the test keeps it from
        // being added twice.
        if (!(c.tickMask_ & bits[k]) || c.tickIndex_[k] >= 0)
            continue;
        c.tickIndex_[k] = int(ticks_[k].size());
        ticks_[k].push_back(&c);
    }
}

void World::removeTicks(Component& c) {
    for (int k = 0; k < TickListCount; ++k) {
        if (c.tickIndex_[k] < 0)
            continue;
        // The slot is emptied rather than erased: runTickList() may be walking this list, and
        // erasing would shift a component past its turn. compactTickList() closes the hole.
        ticks_[k][size_t(c.tickIndex_[k])] = nullptr;
        c.tickIndex_[k] = -1;
        ++tickHoles_[k];
    }
}

void World::runTickList(TickList k) {
    static constexpr uint8_t bits[TickListCount] = {Component::TickUpdate, Component::TickFixed,
                                                    Component::TickLate};
    auto& list = ticks_[k];
    // Components re-enabled during the pass are appended and wait for the next one.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c)
            continue;
        switch (k) {
        case UpdateList: c->update(); break;
        case FixedList: c->fixedUpdate(); break;
        case LateList: c->lateUpdate(); break;
        default: break;
        }
        // The base hook clears its bit: this type has no such hook, stop calling it.
        if (!(c->tickMask_ & bits[k]) && list[i] == c) {
            // Reached only while the slot still holds c: if the hook disabled it, removeTicks()
            // has emptied the slot and counted the hole already.
            list[i] = nullptr;
            c->tickIndex_[k] = -1;
            ++tickHoles_[k];
        }
    }
    compactTickList(k);
}

void World::compactTickList(TickList k) {
    if (tickHoles_[k] == 0)
        return;
    auto& list = ticks_[k];
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i])
            continue;
        // Order is kept and the stored index follows the move: A, hole, C becomes A, C with C's
        // index going from 2 to 1.
        list[i]->tickIndex_[k] = int(out);
        list[out++] = list[i];
    }
    list.resize(out);
    tickHoles_[k] = 0;
}

// ---------------------------------------------------------------------------------------------
// Objects.

GameObject& World::createObject(std::string name, Transform* parent, bool activate) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.ownerIndex_ = objects_.size();
    o.sceneId_ = sceneId_;
    objects_.push_back(std::move(owned));
    // A held object waits for release(), so a tree can be built and posed before its components
    // wake.
    o.held_ = !activate;
    if (parent) {
        // Linked directly rather than through setParent(): a new transform is dirty from the start
        // and has no world pose to keep.
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
        o.refreshActive(parent->gameObject().activeInHierarchy_);
    } else {
        roots_.push_back(&o);
        o.refreshActive(true);
    }
    return o;
}

void World::release(GameObject& heldRoot) {
    if (!heldRoot.held_)
        return;
    heldRoot.held_ = false;
    Transform* p = heldRoot.transform_.parent();
    heldRoot.refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

// Builds the template's objects and resolves their references, leaving the root held for the
// caller to release. On failure it logs, discards what was built and returns null, which
// instantiate() passes on.
GameObject* World::buildHeld(const Template& source, Transform* parent) {
    ObjectBuilder builder(*this, scenes_->templates());
    GameObject* root = builder.build(source.root, parent);
    if (!root || !builder.resolve(ObjectBuilder::Scope::World)) {
        log::error("cannot instantiate \"{}\": {}", source.name, builder.error());
        builder.discard();
        return nullptr;
    }
    return root;
}

GameObject* World::instantiate(const Template& source, Transform* parent) {
    // Under a parent the template's pose is local to it, as in the template file.
    GameObject* root = buildHeld(source, parent);
    if (root)
        release(*root);
    return root;
}

GameObject* World::instantiate(const Template& source, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    GameObject* root = buildHeld(source, parent);
    if (!root)
        return nullptr;
    // Awake sees the final pose.
    root->transform().setPositionAndRotation(position, rotation);
    release(*root);
    return root;
}

void World::adoptRoot(GameObject& o) {
    roots_.push_back(&o);
}

void World::dropRoot(GameObject& o) {
    // Short-lived objects are the recent ones, at the end of the list.
    auto it = std::find(roots_.rbegin(), roots_.rend(), &o);
    // base() of a reverse iterator points one element further on. In A, B, C with B found,
    // it.base() is C and next(it).base() is B, the one to erase.
    if (it != roots_.rend())
        roots_.erase(std::next(it).base());
}

void World::dontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform_.root().gameObject();
    // The mark goes on the root because unloadSceneObjects() looks at roots only, so the whole
    // tree survives with it.
    root.survivesSceneLoad_ = true;
}

void World::queueDestroy(Object& target, float delaySeconds) {
    if (!target.alive())
        return;
    // The delay counts scaled seconds, so it stands still at time scale 0: 2 s asked at time 10
    // falls due at 12. The handle is stored because the target may be gone by then.
    if (delaySeconds > 0)
        timedDestroys_.push_back({&target, target.handle(), time_.time_ + delaySeconds});
    else
        pendingDestroys_.push_back({&target, target.handle(), 0});
}

void World::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0)
        object.destroyPending_ = true;
    queueDestroy(object, delaySeconds);
}

void World::destroy(Component& component, float delaySeconds) {
    queueDestroy(component, delaySeconds);
}

void World::destroyImmediate(GameObject& object) {
    destroyNow(object);
}
void World::destroyImmediate(Component& component) {
    destroyNow(component);
}

void World::destroyNow(Object& target) {
    if (auto* o = dynamic_cast<GameObject*>(&target))
        destroyNow(*o);
    else if (auto* c = dynamic_cast<Component*>(&target))
        destroyNow(*c);
}

namespace {

void markSubtreeDestroyed(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children())
        markSubtreeDestroyed(c->gameObject(), out);
}

} // namespace

void World::destroyNow(GameObject& object) {
    if (object.destroyed_ || !object.alive())
        return;
    // The subtree goes on a stack kept by the world, so a removal does not allocate; a callback
    // that destroys another object stacks that one's subtree above and takes it off again.
    const size_t from = destroying_.size();
    markSubtreeDestroyed(object, destroying_);
    const size_t to = destroying_.size();
    for (size_t k = from; k < to; ++k)
        destroying_[k]->destroyed_ = true;
    // OnDisable for everything that was live, parents first: a destroyed object is inactive.
    object.refreshActive(false);
    for (size_t k = from; k < to; ++k) {
        GameObject* o = destroying_[k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.alive())
                destroyNow(c);
        }
    }
    if (object.transform_.parent())
        object.transform_.detachFromParent();
    else
        dropRoot(object);
    for (size_t k = from; k < to; ++k) {
        destroying_[k]->markDead();
        queueReclaim(*destroying_[k]);
    }
    destroying_.resize(from);
}

void World::destroyNow(Component& c) {
    if (c.destroying_ || !c.alive())
        return;
    c.destroying_ = true;
    // The order gives onDisable() before onDestroy(), with routines and scheduled calls stopped in
    // between. onDestroy() is left out for a component that did not get its awake().
    disableComponent(c);
    stopRoutines(c);
    cancelScheduled(c, {});
    if (c.awoken_)
        c.onDestroy();
    c.markDead();
    queueReclaim(c.gameObject());
}

void World::queueReclaim(GameObject& o) {
    // One entry per object, however many of its components died. With two, reclaim() would reach
    // ownerIndex_ again after another object had taken that slot.
    if (!o.reclaimQueued_) {
        o.reclaimQueued_ = true;
        toReclaim_.push_back(&o);
    }
}

void World::reclaim() {
    // Components marked dead leave their objects; dead objects leave the world. Memory goes
    // only now, so code still on the stack during a destroy never touches freed memory.
    for (GameObject* o : toReclaim_) {
        o->reclaimQueued_ = false;
        auto& comps = o->components_;
        for (size_t k = 0; k < comps.size();) {
            if (!comps[k]->alive()) {
                deadComponents_.push_back(std::move(comps[k]));
                comps.erase(comps.begin() + long(k));
            } else {
                ++k;
            }
        }
        if (!o->alive()) {
            size_t i = o->ownerIndex_;
            deadObjects_.push_back(std::move(objects_[i]));
            // The last object takes the freed slot: with five objects and slot 1 dead, object 4
            // moves to 1 and its ownerIndex_ becomes 1.
            if (i + 1 != objects_.size()) {
                objects_[i] = std::move(objects_.back());
                objects_[i]->ownerIndex_ = i;
            }
            objects_.pop_back();
        }
    }
    toReclaim_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
}

GameObject* World::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != head)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (Transform* t = root->transform().find(path.substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

void World::forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    std::vector<GameObject*> stack;
    // Pushed in reverse so that they are popped in hierarchy order, parents before children. An
    // inactive object that is skipped takes its whole subtree with it.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!includeInactive && !o->activeInHierarchy())
            continue;
        fn(*o);
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
}

GameObject* World::findByName(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!found && o.name() == name)
                found = &o;
        },
        includeInactive);
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!found && o.compareTag(tag))
                found = &o;
        },
        false);
    return found;
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    forEachObject(
        [&](GameObject& o) {
            if (o.compareTag(tag))
                out.push_back(&o);
        },
        false);
}

void World::unloadSceneObjects() {
    // Destroy callbacks may queue more destroys or spawn objects (the debris of a destroyed
    // car): they belong to the old scene too, so sweep until nothing of it is left. A callback
    // that spawns on every destroy would never end; the pass limit turns that into an error.
    constexpr int maxPasses = 16;
    std::vector<GameObject*> doomed;
    for (int pass = 0;; ++pass) {
        doomed.clear();
        for (GameObject* root : roots_)
            if (!root->survivesSceneLoad_)
                doomed.push_back(root);
        if (doomed.empty())
            break;
        if (pass == maxPasses) {
            log::error("scene unload: destroy callbacks keep spawning objects; {} "
                       "roots left behind",
                       doomed.size());
            break;
        }
        for (GameObject* root : doomed)
            destroyNow(*root);
        flushPendingDestroys();
    }
    timedDestroys_.erase(
        std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                       [](const PendingDestroy& d) { return !Object::isAlive(d.handle); }),
        timedDestroys_.end());
    reclaim();
    ++sceneId_;
    for (EngineSystem* s : systems_)
        s->sceneUnloaded();
}

void World::markLevelLoaded() {
    time_.levelLoadTime_ = time_.time_;
}

// ---------------------------------------------------------------------------------------------
// Scheduled calls.

void World::schedule(Component& owner, std::string_view name, float delay, float interval,
                     std::function<void()> call) {
    auto entry = std::make_unique<ScheduledCall>();
    entry->owner = &owner;
    entry->ownerHandle = owner.handle();
    entry->name = std::string(name);
    // Inside a fixed step this counts from the fixed clock, and a negative delay counts as 0.
    entry->due = time_.timeAsDouble() + std::max(0.0f, delay);
    entry->interval = interval;
    entry->sequence = ++scheduleSequence_;
    entry->call = std::move(call);
    scheduled_.push_back(std::move(entry));
}

void World::cancelScheduled(const Component& owner, std::string_view name) {
    // Only marked: a running call may cancel others, and erasing here would break the indexes in
    // dueCalls_. An empty name matches every call of the owner.
    for (auto& e : scheduled_)
        if (e->owner == &owner && (name.empty() || e->name == name))
            e->cancelled = true;
}

bool World::isScheduled(const Component& owner, std::string_view name) const {
    for (const auto& e : scheduled_)
        if (!e->cancelled && e->owner == &owner && Object::isAlive(e->ownerHandle) &&
            (name.empty() || e->name == name))
            return true;
    return false;
}

void World::runScheduledCalls() {
    // The pause holds every call, even one due at once: game time does not move.
    if (time_.timeScale() == 0)
        return;
    const double now = time_.time_;
    dueCalls_.clear();
    // Indexes stay valid during the calls because schedule() only appends. A call scheduled from
    // inside this pass waits for the next frame.
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        const ScheduledCall& e = *scheduled_[i];
        if (!e.cancelled && e.due <= now)
            dueCalls_.push_back(i);
    }
    // Earliest first; equal times in the order they were scheduled.
    std::sort(dueCalls_.begin(), dueCalls_.end(), [this](size_t a, size_t b) {
        const ScheduledCall& x = *scheduled_[a];
        const ScheduledCall& y = *scheduled_[b];
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    for (size_t index : dueCalls_) {
        // The entry has its own allocation, so e survives scheduled_ growing. An earlier call of
        // this pass may have cancelled it or destroyed its owner.
        ScheduledCall& e = *scheduled_[index];
        if (e.cancelled)
            continue;
        if (!Object::isAlive(e.ownerHandle)) {
            e.cancelled = true;
            continue;
        }
        if (e.interval < 0) {
            // Set before the call, so isScheduled() is false inside it and it can schedule itself
            // anew.
            e.cancelled = true;
        } else {
            // A long frame does not queue up repeats, and a zero interval repeats next frame.
            e.due += e.interval;
            // Due at 1.0 with interval 0.1 in a frame at 1.35: 1.1 has passed too, so the next is
            // set to 1.45 and this frame calls once.
            if (e.due <= now)
                e.due = now + std::max(e.interval, 1e-9f);
        }
        e.call();
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [](const std::unique_ptr<ScheduledCall>& e) {
                                        return e->cancelled || !Object::isAlive(e->ownerHandle);
                                    }),
                     scheduled_.end());
}

// ---------------------------------------------------------------------------------------------
// Routines.

RoutineId World::startRoutine(Component& owner, Routine routine) {
    // The coroutine frame now belongs to the world, so it has to be destroyed or stored below. A
    // returned id of 0 means nothing was started.
    Routine::Handle top = routine.release();
    if (!top)
        return 0;
    if (!owner.gameObject().activeInHierarchy() || !owner.alive()) {
        log::warn("routine not started: {} on \"{}\" is inactive", owner.typeName(),
                  owner.gameObject().name());
        top.destroy();
        return 0;
    }
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = ++lastRoutineId_;
    s.world = this;
    s.owner = &owner;
    s.ownerHandle = owner.handle();
    s.top = top;
    s.current = top;
    top.promise().state = &s;
    routines_.push_back(std::move(state));
    // Runs up to the first wait before returning. If the routine ends there, its state stays
    // listed until the next sweep, so s.id can still be read.
    runRoutine(s);
    return s.id;
}

void World::runRoutine(RoutineState& s) {
    s.wait = RoutineWait::None;
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.top && (s.top.done() || s.stopped))
        killRoutine(s);
}

void World::killRoutine(RoutineState& s) {
    s.stopped = true;
    // A frame still on the stack (this routine's, or one that started the routine now running)
    // is destroyed only once it has suspended: runRoutine and the sweep do that.
    if (s.running || !s.top)
        return;
    Routine::Handle top = s.top;
    // Emptied before destroying, so a destructor in the frame that stops the routine again finds
    // nothing to destroy.
    s.top = {};
    top.destroy();
}

void World::stopRoutine(RoutineId id) {
    for (auto& s : routines_)
        if (s->id == id && !s->stopped)
            killRoutine(*s);
}

void World::stopRoutines(const Component& owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& s = *routines_[i];
        if (s.owner == &owner && !s.stopped)
            killRoutine(s);
    }
}

bool World::isRoutineRunning(RoutineId id) const {
    for (const auto& s : routines_)
        if (s->id == id)
            return !s->stopped && s->top && !s->top.done();
    return false;
}

void World::resumeRoutines(bool fixedStepPass) {
    const Time& t = time_;
    // Routines started during this pass have already run to their first wait and are left for a
    // later one.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.stopped || !s.top)
            continue;
        bool ready = false;
        switch (s.wait) {
        case RoutineWait::FixedStep:
            ready = fixedStepPass && t.fixedStepCount() > s.suspendedFixedStep;
            break;
        case RoutineWait::ScaledSeconds:
            // The frame test gives at least one frame of waiting: a wait of 0 s made in frame 10
            // ends in frame 11. At time scale 0 this wait is held, while RealSeconds goes on.
            ready =
                !fixedStepPass && t.frameCount() > s.suspendedFrame && t.timeAsDouble() >= s.wakeAt;
            break;
        case RoutineWait::RealSeconds:
            ready = !fixedStepPass && t.frameCount() > s.suspendedFrame &&
                    t.unscaledTimeAsDouble() >= s.wakeAt;
            break;
        case RoutineWait::NextFrame:
            ready = !fixedStepPass && t.frameCount() > s.suspendedFrame;
            break;
        case RoutineWait::Condition:
            ready =
                !fixedStepPass && t.frameCount() > s.suspendedFrame && s.predicate && s.predicate();
            break;
        case RoutineWait::None: break;
        }
        if (ready && !s.stopped)
            runRoutine(s);
    }
    sweepRoutines();
}

void World::sweepRoutines() {
    // Destroys any frame whose stop was put off while it ran. A state is erased only when its
    // frame is gone and nothing of it is on the stack.
    for (auto& s : routines_)
        if (s->stopped && s->top && !s->running)
            killRoutine(*s);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::unique_ptr<RoutineState>& s) {
                                       return s->stopped && !s->top && !s->running;
                                   }),
                    routines_.end());
}

} // namespace vyr
