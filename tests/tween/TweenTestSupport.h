#pragma once
// The test world with the tween service, in frames of a quarter second.

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vyr::test {

class TweenTest : public testing::Test, public TestWorld {
protected:
    // Quarter-second frames: linear tweens of whole seconds land on exact values.
    TweenTest()
        : tweener(world) {
        frameTime = 0.25;
    }

    GameObject& spawn(const char* name = "Panel") { return world.createObject(name); }
    float x(GameObject& o) const { return o.transform().localPosition().x; }

    Tweener tweener;
};

} // namespace vyr::test
