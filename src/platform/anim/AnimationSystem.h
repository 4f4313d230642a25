#pragma once
// The animation service: owns the controller library and steps every enabled Animator once per
// frame, after Update and the delays due and before LateUpdate (the world's animation phase). So
// parameters and triggers set in Update are seen in the same frame (set in LateUpdate, in the
// next), and the states, normalised times and animation events of a frame follow its scaled
// time.

#include "platform/anim/ControllerLibrary.h"
#include "platform/engine/EngineSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

class Animator;
class World;

class AnimationSystem : public EngineSystem {
public:
    // Registers itself as the world's animation service and frame system; the world must
    // outlive it.
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Reads from <asset root>/animators unless a folder is set before the first lookup.
    ControllerLibrary& library() { return library_; }
    std::shared_ptr<const AnimatorController> controller(std::string_view name, std::string& error);

    int order() const override { return int(SystemOrder::Animation); }
    void animate() override;

    size_t animatorCount() const { return animators_.size() - holes_; }

private:
    friend class Animator;
    void add(Animator& animator);
    void remove(Animator& animator);
    void compact();

    World& world_;
    ControllerLibrary library_;
    std::vector<Animator*> animators_; // enabled ones; null where one left during a step
    size_t holes_ = 0;
    bool stepping_ = false;
};

} // namespace vyr
