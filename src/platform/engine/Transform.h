#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the ordered
// children. World values are cached and recomputed lazily when this transform or an ancestor
// moved, so reading the pose of a deep hierarchy every frame stays cheap.

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace vyr {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner)
        : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vector3 p);
    void setLocalRotation(Quaternion q);
    void setLocalScale(Vector3 s);
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // Product of the scales up the chain: exact without rotated non-uniform parents.
    Vector3 lossyScale() const;
    void setPosition(Vector3 p);
    void setRotation(Quaternion q);
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    void setPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Local point → world point (position, rotation and scale).
    Vector3 transformPoint(Vector3 p) const;
    Vector3 inverseTransformPoint(Vector3 p) const;
    // Direction: rotation only, length kept.
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const;
    // Vector: rotation and scale, no translation.
    Vector3 transformVector(Vector3 v) const;
    Vector3 inverseTransformVector(Vector3 v) const;

    void translate(Vector3 delta, Space relativeTo = Space::Self);
    void rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void rotateAround(Vector3 point, Vector3 axis, float degrees);
    void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void lookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        lookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values.
    // A null parent makes this a root of its scene. Parenting under a descendant is refused.
    bool setParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    // Finds a descendant by a path of child names ("Body/Wheel FL"), inactive ones included.
    Transform* find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;

    void markDirty();
    void updateWorld() const;
    void detachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    Vector3 localPosition_;               // metres, in the parent's space
    Quaternion localRotation_;            // relative to the parent
    Vector3 localScale_ = Vector3::one(); // factors, in the parent's space

    mutable bool dirty_ = true;                   // world cache stale; set for every descendant too
    mutable Matrix4x4 localToWorld_;              // cache of the full chain
    mutable Quaternion worldRotation_;            // cache: rotations up the chain
    mutable Vector3 worldScale_ = Vector3::one(); // cache: scales up the chain
};

} // namespace vyr
