#pragma once
// A component that also inherits this hears when its object's renderer becomes visible to some
// camera and when it becomes invisible to every camera (props that despawn out of sight, effects
// that pause). Called from the visibility pass after LateUpdate, also headless.

namespace vyr {

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
};

} // namespace vyr
