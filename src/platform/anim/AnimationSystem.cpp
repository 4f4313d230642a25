/*
 * Keeps the list of enabled animators and steps them in the order they joined. Each animator
 * stores its own index and a pointer back here, which add, remove and compact must keep in line
 * with the list. Since events may enable or disable animators in the middle of a step, leavers
 * become null holes until the step ends.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

#include <cassert>

namespace vyr {

AnimationSystem::AnimationSystem(World& world)
    : world_(world) {
    world_.services().set<AnimationSystem>(this);
    world_.addSystem(this);
}

AnimationSystem::~AnimationSystem() {
    // Animators may outlive the system; without this their onDisable would call into a destroyed
    // object.
    for (Animator* a : animators_)
        if (a)
            a->system_ = nullptr;
    world_.removeSystem(this);
    if (world_.services().get<AnimationSystem>() == this)
        world_.services().set<AnimationSystem>(nullptr);
}

std::shared_ptr<const AnimatorController> AnimationSystem::controller(std::string_view name,
                                                                      std::string& error) {
    if (library_.root().empty())
        library_.setRoot(world_.scenes().assetRoot() / "animators");
    return library_.get(name, error);
}

void AnimationSystem::animate() {
    float dt = world_.time().deltaTime();
    // Animators enabled by an event of this step start with the next frame.
    size_t count = animators_.size();
    stepping_ = true;
    // By index, since add may grow the list and move its storage.
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i])
            a->step(dt);
    stepping_ = false;
    if (holes_)
        compact();
}

void AnimationSystem::add(Animator& animator) {
    assert(animator.systemIndex_ < 0);
    animator.systemIndex_ = int(animators_.size());
    animator.system_ = this;
    animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    assert(animator.system_ == this && animator.systemIndex_ >= 0);
    animators_[size_t(animator.systemIndex_)] = nullptr;
    animator.systemIndex_ = -1;
    animator.system_ = nullptr;
    ++holes_;
    if (!stepping_)
        compact();
}

// Closes the gaps in order: [A, null, C] becomes [A, C], and C's index drops from 2 to 1.
void AnimationSystem::compact() {
    size_t kept = 0;
    for (Animator* a : animators_) {
        if (!a)
            continue;
        a->systemIndex_ = int(kept);
        animators_[kept++] = a;
    }
    animators_.resize(kept);
    holes_ = 0;
}

} // namespace vyr
