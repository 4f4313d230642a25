/*
 * Keeps each transform's local pose as the source and derives the world pose from it on demand.
 * Local setters end in markDirty(), which flags the subtree; world getters call updateWorld(),
 * which rebuilds stale caches from the highest stale ancestor down. World setters convert into the
 * parent's space and go through the local ones. Parent and child links mirror each other, so
 * setParent() and detachFromParent() change both sides.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace vyr {

Handle handleOf(const Transform& t) {
    return t.gameObject().handle();
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    markDirty();
}

// Relies on a clean transform having clean ancestors: updateWorld() cleans the parent first, so no
// descendant of a dirty transform can be clean. Clearing the flag anywhere else would make the
// early return leave stale caches below.
void Transform::markDirty() {
    // A dirty transform's descendants are dirty already: stop there.
    if (dirty_)
        return;
    dirty_ = true;
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::updateWorld() const {
    if (!dirty_)
        return;
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->updateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        worldScale_ = Vector3::scale(parent_->worldScale_, localScale_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    updateWorld();
    return localToWorld_;
}

Vector3 Transform::position() const {
    updateWorld();
    return {localToWorld_(0, 3), localToWorld_(1, 3), localToWorld_(2, 3)};
}

Quaternion Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    updateWorld();
    return worldScale_;
}

void Transform::setPosition(Vector3 p) {
    // Only the parent's space matters here: under an unrotated, unscaled parent at x = 10, a world
    // x of 12 is stored as a local x of 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quaternion q) {
    setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::transformPoint(Vector3 p) const {
    return localToWorldMatrix().multiplyPoint3x4(p);
}

Vector3 Transform::inverseTransformPoint(Vector3 p) const {
    return worldToLocalMatrix().multiplyPoint3x4(p);
}

Vector3 Transform::inverseTransformDirection(Vector3 d) const {
    return Quaternion::inverse(rotation()) * d;
}

Vector3 Transform::transformVector(Vector3 v) const {
    return localToWorldMatrix().multiplyVector(v);
}

Vector3 Transform::inverseTransformVector(Vector3 v) const {
    return worldToLocalMatrix().multiplyVector(v);
}

void Transform::translate(Vector3 delta, Space relativeTo) {
    // Turned but not scaled: a delta of one unit along z moves one world unit even when this
    // transform's scale is 5.
    if (relativeTo == Space::Self)
        delta = transformDirection(delta);
    setPosition(position() + delta);
}

void Transform::rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::angleAxis(degrees, axis));
    else
        setRotation(Quaternion::angleAxis(degrees, axis) * rotation());
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::angleAxis(degrees, axis);
    // The offset from the point is turned, then the orientation by the same rotation. At (1, 0,
    // 0), half a turn about y around the origin gives (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    if (dir.sqrMagnitude() < 1e-12f)
        return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::detachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

bool Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return true;
    // isChildOf() also counts the transform itself, so this refuses self-parenting as well as
    // cycles, which would make the upward walks endless.
    if (newParent && newParent->isChildOf(*this))
        return false;
    // Read before the links change: a stale cache would otherwise be rebuilt under the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasRoot = parent_ == nullptr;
    detachFromParent();
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(this);
    if (worldPositionStays) {
        if (newParent) {
            Vector3 ps = newParent->lossyScale();
            // World scale 2 under a parent of scale 4 becomes local 0.5; a parent axis of scale 0
            // gives 0 instead of infinity.
            auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
            localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                           safeDiv(worldScale.z, ps.z)};
            localRotation_ = (Quaternion::inverse(newParent->rotation()) * worldRot).normalized();
            localPosition_ = newParent->inverseTransformPoint(worldPos);
        } else {
            localScale_ = worldScale;
            localRotation_ = worldRot;
            localPosition_ = worldPos;
        }
    }
    markDirty();
    owner_->onParentChanged(wasRoot);
    return true;
}

int Transform::siblingIndex() const {
    if (!parent_)
        return owner_->rootIndex();
    auto& siblings = parent_->children_;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        owner_->setRootIndex(index);
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The list is one shorter here, so the last valid slot is its size. With A, B, C, moving A to
    // a huge index clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        // "../Door" is cut at the slash into "..", then "Door": up to the parent, then to its
        // child. Only the first child of a matching name is followed, and a failed step ends the
        // loop with null.
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        if (name == "..")
            next = current->parent_;
        else if (name == "." || name.empty())
            next = current;
        else
            for (Transform* c : current->children_)
                if (c->gameObject().name() == name) {
                    next = c;
                    break;
                }
        current = next;
    }
    return const_cast<Transform*>(current);
}

} // namespace vyr
