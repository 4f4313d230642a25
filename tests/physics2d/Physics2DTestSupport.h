#pragma once
// What the 2D physics tests share: the test world with the 2D physics service, builders for
// bodies and static platforms, and a listener component that writes down every contact it hears.

#include "platform/engine/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/Collision2DListener.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/RigidBody2D.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vyr::test {

// Writes "enter:<other tag>", "exit:<other tag>", "trigger-enter:..." and "trigger-exit:...".
class ContactLog : public Component, public Collision2DListener {
public:
    std::vector<std::string> heard;
    std::vector<Collision2D> collisions; // copies; pointers inside are only as good as the event
    std::function<void(const Collision2D&)> onEnter; // runs after logging an enter

    void onCollisionEnter2D(const Collision2D& c) override {
        log("enter", c);
        if (onEnter)
            onEnter(c);
    }
    void onCollisionExit2D(const Collision2D& c) override { log("exit", c); }
    void onTriggerEnter2D(const Collision2D& c) override { log("trigger-enter", c); }
    void onTriggerExit2D(const Collision2D& c) override { log("trigger-exit", c); }

private:
    void log(const char* what, const Collision2D& c) {
        heard.push_back(std::string(what) + ":" + std::string(c.tag));
        collisions.push_back(c);
    }
};

class Physics2DTest : public testing::Test, public TestWorld {
protected:
    // A dynamic body (or the given type) with a box collider, at pos.
    RigidBody2D& body(const std::string& name, Vector2 pos, Vector2 size = {1, 1},
                      RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.setTag(name);
        o.transform().setPosition({pos.x, pos.y, 0});
        auto* rb = o.addComponent<RigidBody2D>();
        rb->bodyType = type;
        o.addComponent<BoxCollider2D>()->size = size;
        world.release(o);
        return *rb;
    }
    // A static box with no body: scenery.
    GameObject& platform(const std::string& name, Vector2 pos, Vector2 size = {4, 1}) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.setTag(name);
        o.transform().setPosition({pos.x, pos.y, 0});
        o.addComponent<BoxCollider2D>()->size = size;
        world.release(o);
        return o;
    }
    static Vector2 xy(const GameObject& o) {
        const Vector3 p = o.transform().position();
        return {p.x, p.y};
    }

    Physics2DWorld physics{world};
};

} // namespace vyr::test
