#pragma once
// The user-interface service of a world: lays out every canvas, routes the mouse and touches to
// the widgets under them (pointer events), runs the graphics' cross-fades and, in a window,
// draws the canvases through the render layer's GUI pass. Layout and hit-testing are the same
// with or without a window: screen pixels of Screen (1280 × 720 headless), pointer positions
// converted from the input's window points.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/PointerScript.h"

#include <vector>

namespace vyr {

class Canvas;
class GameObject;
class Graphic;
class World;

class UiSystem final : public EngineSystem {
public:
    // Registers itself as the world's UI service and frame system; the world must outlive it.
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    int order() const override { return int(SystemOrder::Ui); }
    void beginFrame(float unscaledDeltaTime) override;
    void animate() override;
    void render() override;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addFading(Graphic& graphic);

    // Lays out every active canvas now (the frame does this before events and drawing).
    void layout();

    // One laid-out object of a canvas, in drawing order.
    struct Node {
        GameObject* object;
        Graphic* graphic;    // null for objects that draw nothing
        Rect rect;           // own space, canvas units
        Affine2 toScreen;    // own space to screen pixels
        float alpha;         // the panel groups' combined opacity
        bool interactable;   // the panel groups allow interaction
        bool blocksRaycasts; // the panel groups let touches reach it
    };
    const std::vector<Node>& nodes() const { return nodes_; }

    // The raycast targets under a screen point (pixels), topmost first.
    void raycastAll(Vector2 screenPixels, std::vector<GameObject*>& hits) const;
    GameObject* raycast(Vector2 screenPixels) const;
    // Whether the mouse, or any touch, is over an object that carries a button.
    bool isPointerOverButton() const;
    // Whether the mouse is over anything that takes pointer events (a panel, a button): there it
    // works the UI, so the on-foot controls leave the camera and the fists alone.
    bool isMouseOverUi() const;

    // Screen pixels of a point in the input's window points, and back.
    Vector2 pointerToScreen(Vector2 pointer) const;
    Vector2 screenToPointer(Vector2 screenPixels) const;

    PointerEventSystem& events() { return events_; }
    PointerScript& script() { return script_; }
    World& world() { return world_; }

    // GUI depth of the UI's items: in front of the game's own GUI items, behind the ads.
    static constexpr int GuiDepth = -1000;

private:
    // Whether a point (window points) is over a raycast target, or only over one in a button.
    bool pointerHits(Vector2 pointer, bool buttonsOnly) const;
    void layoutChildren(GameObject& object, const Rect& rect, const Affine2& toScreen, float alpha,
                        bool interactable, bool blocks);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;   // enabled canvases, registration order
    std::vector<Canvas*> sortedCanvases_; // reused: roots by sorting order
    std::vector<Ref<Graphic>> fading_;    // graphics with a cross-fade running
    std::vector<Node> nodes_;             // the last layout, canvases back to front
    PointerEventSystem events_;
    PointerScript script_;
};

} // namespace vyr
