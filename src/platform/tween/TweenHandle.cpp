/*
 * Each setter looks the tween up again by id through its owner, changes the record in place and
 * returns the handle so calls can be chained. No Tween pointer is stored here, because the pool
 * that holds the records can grow and move them. An empty handle, or an id whose tween has ended,
 * gives null from tween() and leaves the setter with nothing to do.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/Tweener.h"

namespace vyr {

Tween* TweenHandle::tween() const {
    return owner_ ? owner_->find(id_) : nullptr;
}

bool TweenHandle::running() const {
    return owner_ && owner_->isTweening(id_);
}

void TweenHandle::cancel() {
    if (owner_)
        owner_->cancel(id_);
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (Tween* t = tween()) {
        t->ease = ease;
        // This ease also sets an endless loop, so a loop count has to be set after it to hold.
        if (ease == Ease::PingPong) {
            t->loop = TweenLoop::PingPong;
            t->legsLeft = -1;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    // Ignored once the tween has started, since the delay has been used up by then.
    if (Tween* t = tween(); t && !t->started)
        t->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::setFrom(float value) {
    return setFrom(Color{value, 0, 0, 0});
}

TweenHandle& TweenHandle::setFrom(Vector3 value) {
    return setFrom(Color{value.x, value.y, value.z, 0});
}

TweenHandle& TweenHandle::setFrom(Color value) {
    if (Tween* t = tween()) {
        t->from = {value.r, value.g, value.b, value.a};
        t->fromSet = true;
    }
    return *this;
}

TweenHandle& TweenHandle::setRepeat(int plays) {
    if (Tween* t = tween()) {
        t->loop = TweenLoop::Restart;
        t->legsLeft = plays > 0 ? plays : -1;
        t->forward = true;
    }
    return *this;
}

TweenHandle& TweenHandle::setLoopPingPong(int cycles) {
    if (Tween* t = tween()) {
        t->loop = TweenLoop::PingPong;
        // A cycle is two legs, out and back: 3 cycles give 6 legs, and the even count ends at the
        // start value.
        t->legsLeft = cycles > 0 ? 2 * cycles : -1;
        t->forward = true;
    }
    return *this;
}

TweenHandle& TweenHandle::setLoopOnce() {
    if (Tween* t = tween()) {
        t->loop = TweenLoop::Once;
        t->legsLeft = 1;
        t->forward = true;
    }
    return *this;
}

TweenHandle& TweenHandle::setIgnoreTimeScale(bool ignore) {
    if (Tween* t = tween())
        t->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::setOnStart(std::function<void()> fn) {
    if (Tween* t = tween(); t && !t->started)
        t->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::setOnComplete(std::function<void()> fn) {
    if (Tween* t = tween())
        t->onComplete = std::move(fn);
    return *this;
}

} // namespace vyr
