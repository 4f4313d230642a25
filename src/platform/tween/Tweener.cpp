/*
 * Keeps tweens in a pool of reusable slots and steps the active ones once per update pass. A
 * factory method fills a slot through create() and returns a handle. From then on update() calls
 * advance(), which counts down the delay, reads the start value, works out the position within the
 * current leg and writes the result through apply(). Ids carry a slot index and a generation, so
 * an old id stops matching once its slot is released. Callbacks run in the middle of a pass and
 * may start or cancel tweens, so slots are looked up again after them.
 */
#include "platform/tween/Tweener.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <cassert>
#include <cmath>

namespace vyr {

namespace {

TweenValue pack(float v) {
    return {v, 0, 0, 0};
}
TweenValue pack(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
TweenValue pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vector3 vec(const TweenValue& v) {
    return {v[0], v[1], v[2]};
}

// An id holds the slot index in its low 32 bits and the generation in its high 32 bits: slot 5 at
// generation 3 is 0x0000000300000005.
uint32_t slotOf(TweenId id) {
    return uint32_t(id & 0xffffffffu);
}
uint32_t generationOf(TweenId id) {
    return uint32_t(id >> 32);
}

} // namespace

Tweener::Tweener(World& world)
    : world_(world) {
    world_.services().set<Tweener>(this);
    world_.addSystem(this);
}

Tweener::~Tweener() {
    world_.removeSystem(this);
    // Another tweener may have registered itself since, and its entry must stay.
    if (world_.services().get<Tweener>() == this)
        world_.services().set<Tweener>(nullptr);
}

// --- creation -----------------------------------------------------------------------------------

TweenHandle Tweener::create(GameObject& object, const Object& binding, TweenProperty property,
                            const TweenValue& to, float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after the pool has grown, because emplace_back can move the slots and leave an
    // earlier reference dangling.
    Tween& t = slots_[index];
    // The generation has to survive the reset below; otherwise an id from the slot's earlier use
    // could match the new tween.
    uint32_t generation = t.generation;
    t = Tween{};
    t.generation = generation;
    t.active = true;
    // Made during an update pass (a completion chaining the next tween): starts with the next.
    t.bornPass = updating_ ? pass_ : 0;
    t.property = property;
    t.object = &object;
    // The binding decides how long the tween lives. It is the object itself for transform tweens,
    // but the component for the Component overloads of value(), so such a tween ends with its
    // component even if the object lives on.
    t.binding = binding.handle();
    t.to = to;
    t.duration = duration > 0 ? duration : 0;
    return TweenHandle(this, (TweenId(generation) << 32) | index);
}

TweenHandle Tweener::move(GameObject& target, Vector3 to, float duration) {
    return create(target, target, TweenProperty::Position, pack(to), duration);
}
TweenHandle Tweener::moveLocal(GameObject& target, Vector3 to, float duration) {
    return create(target, target, TweenProperty::LocalPosition, pack(to), duration);
}
TweenHandle Tweener::moveLocalX(GameObject& target, float to, float duration) {
    return create(target, target, TweenProperty::LocalX, pack(to), duration);
}
TweenHandle Tweener::moveLocalY(GameObject& target, float to, float duration) {
    return create(target, target, TweenProperty::LocalY, pack(to), duration);
}
TweenHandle Tweener::moveLocalZ(GameObject& target, float to, float duration) {
    return create(target, target, TweenProperty::LocalZ, pack(to), duration);
}
TweenHandle Tweener::scale(GameObject& target, Vector3 to, float duration) {
    return create(target, target, TweenProperty::LocalScale, pack(to), duration);
}
TweenHandle Tweener::rotateLocal(GameObject& target, Vector3 eulerTo, float duration) {
    return create(target, target, TweenProperty::LocalEuler, pack(eulerTo), duration);
}

TweenHandle Tweener::value(GameObject& target, std::function<float()> get,
                           std::function<void(float)> set, float to, float duration) {
    assert(get && set);
    TweenHandle h = create(target, target, TweenProperty::Value, pack(to), duration);
    // The tween was created just above, so the lookup succeeds. The getter is not called here but
    // when the tween starts, after its delay.
    Tween* t = find(h.id());
    t->read = [get = std::move(get)](TweenValue& v) { v[0] = get(); };
    t->write = [set = std::move(set)](const TweenValue& v) { set(v[0]); };
    return h;
}

TweenHandle Tweener::value(Component& target, std::function<float()> get,
                           std::function<void(float)> set, float to, float duration) {
    assert(get && set);
    TweenHandle h = create(target.gameObject(), target, TweenProperty::Value, pack(to), duration);
    Tween* t = find(h.id());
    t->read = [get = std::move(get)](TweenValue& v) { v[0] = get(); };
    t->write = [set = std::move(set)](const TweenValue& v) { set(v[0]); };
    return h;
}

TweenHandle Tweener::value(Component& target, std::function<Vector3()> get,
                           std::function<void(Vector3)> set, Vector3 to, float duration) {
    assert(get && set);
    TweenHandle h = create(target.gameObject(), target, TweenProperty::Value, pack(to), duration);
    Tween* t = find(h.id());
    t->read = [get = std::move(get)](TweenValue& v) { v = pack(get()); };
    t->write = [set = std::move(set)](const TweenValue& v) { set(vec(v)); };
    return h;
}

TweenHandle Tweener::value(Component& target, std::function<Color()> get,
                           std::function<void(Color)> set, Color to, float duration) {
    assert(get && set);
    TweenHandle h = create(target.gameObject(), target, TweenProperty::Value, pack(to), duration);
    Tween* t = find(h.id());
    t->read = [get = std::move(get)](TweenValue& v) { v = pack(get()); };
    t->write = [set = std::move(set)](const TweenValue& v) { set({v[0], v[1], v[2], v[3]}); };
    return h;
}

// --- lookup and cancelling ----------------------------------------------------------------------

Tween* Tweener::find(TweenId id) {
    uint32_t index = slotOf(id);
    if (id == 0 || index >= slots_.size())
        return nullptr;
    Tween& t = slots_[index];
    return t.active && t.generation == generationOf(id) ? &t : nullptr;
}

const Tween* Tweener::find(TweenId id) const {
    return const_cast<Tweener*>(this)->find(id);
}

// Must run once per active slot: a second call would put the index in the free list twice, and two
// new tweens would then share a slot. Clearing the callbacks also drops whatever they captured.
void Tweener::release(size_t index) {
    Tween& t = slots_[index];
    t.active = false;
    ++t.generation;
    t.read = nullptr;
    t.write = nullptr;
    t.onStart = nullptr;
    t.onComplete = nullptr;
    t.object.reset();
    free_.push_back(uint32_t(index));
}

void Tweener::cancel(TweenId id) {
    if (find(id))
        release(slotOf(id));
}

void Tweener::cancelAll(GameObject& target) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].object.get() == &target)
            release(i);
}

bool Tweener::isTweening(const GameObject& target) const {
    // A tween whose binding has died keeps its slot until the next pass reaches it, so being
    // active is not enough to count as running.
    for (const Tween& t : slots_)
        if (t.active && t.object.get() == &target && Object::isAlive(t.binding))
            return true;
    return false;
}

bool Tweener::isTweening(TweenId id) const {
    const Tween* t = find(id);
    return t && Object::isAlive(t->binding);
}

// --- stepping -----------------------------------------------------------------------------------

void Tweener::animate() {
    update(world_.time().deltaTime(), world_.time().unscaledDeltaTime());
}

void Tweener::update(float scaledDeltaTime, float realDeltaTime) {
    // The count is at least 1 during a pass, so tweens made between passes, with bornPass 0, are
    // stepped in the next one, while those made during this pass are held back until the one
    // after.
    ++pass_;
    updating_ = true;
    // By index, re-reading the size: callbacks may start tweens, which may grow the pool.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active && slots_[i].bornPass != pass_)
            advance(i, scaledDeltaTime, realDeltaTime);
    updating_ = false;
}

void Tweener::readCurrent(Tween& t, TweenValue& out) const {
    Transform& tr = t.object->transform();
    switch (t.property) {
    case TweenProperty::Position: out = pack(tr.position()); break;
    case TweenProperty::LocalPosition: out = pack(tr.localPosition()); break;
    case TweenProperty::LocalScale: out = pack(tr.localScale()); break;
    case TweenProperty::LocalEuler: out = pack(tr.localEulerAngles()); break;
    case TweenProperty::LocalX: out = pack(tr.localPosition().x); break;
    case TweenProperty::LocalY: out = pack(tr.localPosition().y); break;
    case TweenProperty::LocalZ: out = pack(tr.localPosition().z); break;
    case TweenProperty::Value: t.read(out); break;
    }
}

// Blends each channel as from + (to - from) * eased: 10 to 20 at 0.5 gives 15. The factor is not
// clamped here, so a value above 1 goes past the target and one below 0 falls short of the start.
void Tweener::apply(Tween& t, float eased) const {
    TweenValue v;
    for (int c = 0; c < 4; ++c)
        v[size_t(c)] = t.from[size_t(c)] + (t.to[size_t(c)] - t.from[size_t(c)]) * eased;
    Transform& tr = t.object->transform();
    switch (t.property) {
    case TweenProperty::Position: tr.setPosition(vec(v)); break;
    case TweenProperty::LocalPosition: tr.setLocalPosition(vec(v)); break;
    case TweenProperty::LocalScale: tr.setLocalScale(vec(v)); break;
    case TweenProperty::LocalEuler: tr.setLocalEulerAngles(vec(v)); break;
    case TweenProperty::LocalX:
    case TweenProperty::LocalY:
    case TweenProperty::LocalZ: {
        // The other two axes are read fresh each time, so separate X, Y and Z tweens can run on
        // one object without undoing each other.
        Vector3 p = tr.localPosition();
        (t.property == TweenProperty::LocalX   ? p.x
         : t.property == TweenProperty::LocalY ? p.y
                                               : p.z) = v[0];
        tr.setLocalPosition(p);
        break;
    }
    case TweenProperty::Value: t.write(v); break;
    }
}

// Steps one active slot. The id is built first because a callback may release the slot or move the
// pool, and only the id can then tell whether this tween still exists.
void Tweener::advance(size_t index, float scaledDeltaTime, float realDeltaTime) {
    Tween* t = &slots_[index];
    const TweenId id = (TweenId(t->generation) << 32) | index;
    if (!Object::isAlive(t->binding) || !t->object) {
        release(index);
        return;
    }
    float dt = t->ignoreTimeScale ? realDeltaTime : scaledDeltaTime;
    // With no time passing nothing happens at all: a new tween does not start, and one with zero
    // duration does not jump to its end.
    if (dt <= 0)
        return;
    if (t->delay > 0) {
        t->delay -= dt;
        if (t->delay > 0)
            return;
        // Time left over from the delay goes into the first leg: a delay of 0.1 and a step of 0.25
        // leave 0.15 to play.
        dt = -t->delay;
        t->delay = 0;
    }
    if (!t->started) {
        // Set before onStart runs, so the callback can no longer change the delay.
        t->started = true;
        if (!t->fromSet)
            readCurrent(*t, t->from);
        if (t->onStart) {
            // Moved to a local first, since cancelling from inside the callback clears the slot's
            // copy while it would still be running.
            std::function<void()> onStart = std::move(t->onStart);
            t->onStart = nullptr;
            onStart();
            // The callback may have cancelled this tween, destroyed its target or grown the pool.
            if (!find(id) || !Object::isAlive(slots_[index].binding))
                return;
            t = &slots_[index];
        }
    }

    t->elapsed += dt;
    bool finished = false;
    if (t->elapsed >= t->duration) {
        // Whole legs completed in this step (many when the legs are shorter than a frame).
        // The small allowance keeps rounding from losing a leg that ends right at the frame.
        double legs = t->duration > 0 ? std::floor(double(t->elapsed) / t->duration + 1e-5) : 1;
        if (t->legsLeft > 0 && legs >= t->legsLeft) {
            finished = true;
            // Legs alternate, so with an even number left the last one runs opposite to the
            // current one. With 2 left while going forward, the flip makes the end position 0, the
            // start value.
            if (t->loop == TweenLoop::PingPong && t->legsLeft % 2 == 0)
                t->forward = !t->forward;
        } else {
            // The cap keeps the count within int for the subtraction below. A finite tween gets
            // here only with fewer legs done than left, so legsLeft stays above zero and never
            // turns into the endless -1.
            long long n = legs > 1e9 ? 1000000000LL : (long long)legs;
            if (t->legsLeft > 0)
                t->legsLeft -= int(n);
            // Keeps the part of the leg already played: 0.35 less 3 legs of 0.1 leaves 0.05,
            // halfway through the next. The rounding allowance can make this slightly negative,
            // which the check below resets to 0.
            t->elapsed = t->duration > 0 ? float(t->elapsed - n * double(t->duration)) : 0;
            if (t->elapsed < 0 || t->elapsed >= t->duration)
                t->elapsed = 0;
            // An even number of legs ends up facing the same way, so only an odd count turns the
            // direction round.
            if (t->loop == TweenLoop::PingPong && n % 2 == 1)
                t->forward = !t->forward;
        }
    }

    // A finished tween is placed exactly at the end of its leg, whatever the elapsed time
    // overshot.
    float ratio = finished || t->duration <= 0 ? 1 : t->elapsed / t->duration;
    float along = t->forward ? ratio : 1 - ratio;
    apply(*t, evaluateEase(t->ease, along));
    // A value tween's setter is game code: it may have cancelled this tween or grown the pool.
    if (!finished || !find(id))
        return;
    t = &slots_[index];
    // The callback is taken out and the slot released before the call, so the tween no longer
    // counts as running inside it, and a tween started there may reuse this very slot under a new
    // generation.
    std::function<void()> onComplete = std::move(t->onComplete);
    release(index);
    if (onComplete)
        onComplete();
}

} // namespace vyr
