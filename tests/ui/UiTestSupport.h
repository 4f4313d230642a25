#pragma once
// What the UI tests share: the test world with polled input, the UI service and a canvas laid out
// over a 1280 × 720 screen, widget builders, and pointer helpers that go through the input
// exactly as the window's events do, one frame of the virtual clock at a time.

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/InputPoll.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vyr::test {

class UiTest : public ::testing::Test, public TestWorld {
protected:
    UiTest() {
        registerUiTypes(TypeRegistry::global());
        Screen::setSize(1280, 720);
        input.setScreenSize(1280, 720);
        ui = std::make_unique<UiSystem>(world);
    }
    ~UiTest() override { Screen::setSize(1280, 720); }

    // A canvas one canvas unit to the pixel.
    GameObject& makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = world.createObject(name);
        o.addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A rect under parent, anchored at its centre unless told otherwise.
    GameObject& makeRect(const std::string& name, GameObject& parent, Vector2 position,
                         Vector2 size, Vector2 anchorMin = {0.5f, 0.5f},
                         Vector2 anchorMax = {0.5f, 0.5f}) {
        GameObject& o = world.createObject(name, &parent.transform());
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    // A rect with an image that takes touches.
    GameObject& makeImage(const std::string& name, GameObject& parent, Vector2 position,
                          Vector2 size) {
        GameObject& o = makeRect(name, parent, position, size);
        o.addComponent<Image>();
        return o;
    }
    // An image with a button that counts its clicks in `clicks`.
    Button& makeButton(const std::string& name, GameObject& parent, Vector2 position,
                       Vector2 size = {100, 40}) {
        GameObject& o = makeImage(name, parent, position, size);
        auto* b = o.addComponent<Button>();
        b->onClick.addListener([this, name] { clicks.push_back(name); });
        return *b;
    }

    // Builds a scene's objects from JSON text as a scene load does; empty, or the one error.
    std::string loadObjects(std::string_view text) {
        SceneDesc desc;
        std::string error;
        if (!parseSceneText(text, "test.json", world.scenes().templates(), world.settings(), desc,
                            error))
            return error;
        ObjectBuilder builder(world, world.scenes().templates());
        for (const ObjectDesc& root : desc.roots)
            if (!builder.build(root, nullptr)) {
                error = builder.error();
                builder.discard();
                return error;
            }
        if (!builder.resolve(ObjectBuilder::Scope::BuiltOnly)) {
            error = builder.error();
            builder.discard();
            return error;
        }
        for (GameObject* root : builder.built())
            world.release(*root);
        return {};
    }

    // Screen points from the bottom-left, as the window reports them.
    void mouseDown(Vector2 p) {
        input.push(input_event::PointerMove{p});
        input.push(input_event::PointerDown{0, p});
        frames(1);
    }
    void mouseMove(Vector2 p) {
        input.push(input_event::PointerMove{p});
        frames(1);
    }
    void mouseUp(Vector2 p) {
        input.push(input_event::PointerMove{p});
        input.push(input_event::PointerUp{0, p});
        frames(1);
    }
    void click(Vector2 p) {
        mouseDown(p);
        mouseUp(p);
    }
    // Presses at from, moves to `to` in `steps` frames, releases there.
    void dragMouse(Vector2 from, Vector2 to, int steps = 5) {
        mouseDown(from);
        for (int i = 1; i <= steps; ++i)
            mouseMove(from + (to - from) * (float(i) / float(steps)));
        mouseUp(to);
    }

    Input input;
    WorldInput poll{world, input};
    std::unique_ptr<UiSystem> ui;
    std::vector<std::string> clicks; // names of the buttons clicked, in order
};

} // namespace vyr::test
