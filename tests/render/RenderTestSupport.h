#pragma once
// What the rendering core tests share: the test world with its render system (headless), a
// camera and box renderers placed in a line, and a listener that logs visibility changes.

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/render/VisibilityListener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vyr::test {

// Logs "<object>:visible" / "<object>:invisible" into a shared log.
class VisibilityLog : public Component, public VisibilityListener {
public:
    std::vector<std::string>* log = nullptr;
    void onBecameVisible() override { log->push_back(gameObject().name() + ":visible"); }
    void onBecameInvisible() override { log->push_back(gameObject().name() + ":invisible"); }
};

class RenderWorldTest : public ::testing::Test, public TestWorld {
protected:
    void SetUp() override {
        registerRenderTypes(TypeRegistry::global());
        Screen::setSize(1280, 720);
    }

    // A camera at the origin looking along +z unless placed otherwise.
    Camera& addCamera(const std::string& name = "Camera", Vector3 position = {},
                      Vector3 euler = {}) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        return *o.addComponent<Camera>();
    }

    // A unit box with a visibility log.
    MeshRenderer& addBox(const std::string& name, Vector3 position) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<VisibilityLog>()->log = &events;
        return *o.addComponent<MeshRenderer>();
    }

    RenderSystem render{world};
    std::vector<std::string> events;
};

} // namespace vyr::test
