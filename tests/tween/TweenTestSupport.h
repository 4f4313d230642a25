#pragma once
// A world with the tween service and a way to run it frame by frame on the virtual clock.

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweener.h"

#include <gtest/gtest.h>

namespace vyr::test {

class TweenTest : public testing::Test {
protected:
    TweenTest()
        : tweener(world) {}

    // Frames of a quarter second: linear tweens of whole seconds land on exact values.
    void frames(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i)
            world.frame(seconds);
    }
    GameObject& spawn(const char* name = "Panel") { return world.createObject(name); }
    float x(GameObject& o) const { return o.transform().localPosition().x; }

    World world;
    Tweener tweener;
};

} // namespace vyr::test
