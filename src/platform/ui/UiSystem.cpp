/*
 * Runs the UI each frame: beginFrame lays out the canvases and feeds input to the events, animate
 * advances fades, and render lays out again and paints. Layout flattens the canvas trees into
 * nodes_, parents before children, each with its rect, mapping and inherited group state. Painting
 * walks that list forwards and hit-testing walks it backwards, so what is drawn last is hit first.
 * Hit results therefore reflect the latest layout.
 */
#include "platform/ui/UiSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>

namespace vyr {

UiSystem::UiSystem(World& world)
    : world_(world)
    , events_(*this)
    , script_(*this) {
    FontAtlas::shared().loadDefault(world_.scenes().assetRoot());
    world_.services().set<UiSystem>(this);
    world_.addSystem(this);
    world_.addSystem(&script_);
    // Canvases that woke before the service existed.
    std::vector<Canvas*> existing;
    world_.findObjectsOfType(existing);
    for (Canvas* c : existing)
        if (c->isActiveAndEnabled())
            addCanvas(*c);
}

UiSystem::~UiSystem() {
    // Unregisters in the reverse order of the constructor.
    world_.removeSystem(&script_);
    world_.removeSystem(this);
    // Clears the service only if it is still this one, so a later UiSystem keeps its entry.
    if (world_.services().get<UiSystem>() == this)
        world_.services().set<UiSystem>(nullptr);
}

void UiSystem::addCanvas(Canvas& canvas) {
    // A canvas may arrive both from the constructor's search and by its own call; it is listed
    // once.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UiSystem::addFading(Graphic& graphic) {
    // Starting a new fade during a running one must not add a second entry, or animate would
    // advance it twice a frame.
    if (std::find(fading_.begin(), fading_.end(), &graphic) == fading_.end())
        fading_.emplace_back(&graphic);
}

void UiSystem::layout() {
    nodes_.clear();
    sortedCanvases_.clear();
    for (const Ref<Canvas>& c : canvases_) {
        Canvas* canvas = c.get();
        if (!canvas || !canvas->isActiveAndEnabled())
            continue;
        // A canvas inside another is laid out as part of it.
        const Transform* parent = canvas->gameObject().transform().parent();
        // The search starts at the parent, so the canvas does not find itself.
        if (parent && parent->gameObject().getComponentInParent<Canvas>())
            continue;
        sortedCanvases_.push_back(canvas);
    }
    // An insertion sort: stable, in place (a stable_sort would allocate every frame), and there
    // are only a few canvases.
    for (size_t i = 1; i < sortedCanvases_.size(); ++i)
        for (size_t j = i;
             j > 0 && sortedCanvases_[j - 1]->sortingOrder > sortedCanvases_[j]->sortingOrder; --j)
            std::swap(sortedCanvases_[j - 1], sortedCanvases_[j]);
    // A lower sortingOrder enters nodes_ earlier and is painted underneath; equal orders keep
    // registration order.
    for (Canvas* canvas : sortedCanvases_) {
        const float s = canvas->pixelsPerUnit();
        GameObject& root = canvas->gameObject();
        // Gives the root's starting alpha and flags; layoutChildren then folds in the groups
        // further down.
        const PanelGroupState groups = combinedPanelGroups(root);
        const Rect rect = canvas->rootRect();
        const Affine2 toScreen = Affine2::scale(s, s);
        if (RectTransform* rt = root.getComponent<RectTransform>())
            rt->setLaidOut(rect, toScreen);
        Graphic* g = root.getComponent<Graphic>();
        // A node without an enabled graphic is still recorded, but painting and hit-testing pass
        // over it.
        nodes_.push_back({&root, g && g->enabled() ? g : nullptr, rect, toScreen, groups.alpha,
                          groups.interactable, groups.blocksRaycasts});
        if (Selectable* sel = root.getComponent<Selectable>())
            sel->refreshTint(groups.interactable);
        layoutChildren(root, rect, toScreen, groups.alpha, groups.interactable,
                       groups.blocksRaycasts);
    }
}

// The inherited state is copied for each child, so one child's group affects its own subtree and
// not its siblings.
void UiSystem::layoutChildren(GameObject& object, const Rect& rect, const Affine2& toScreen,
                              float alpha, bool interactable, bool blocks) {
    for (Transform* t : object.transform().children()) {
        GameObject& child = t->gameObject();
        // Skips the whole subtree, which therefore gets no nodes.
        if (!child.activeInHierarchy())
            continue;
        // A child without a RectTransform keeps its parent's rect and mapping.
        Rect r = rect;
        Affine2 m = toScreen;
        float a = alpha;
        bool inter = interactable, block = blocks;
        Graphic* graphic = nullptr;
        Selectable* selectable = nullptr;
        RectTransform* rt = nullptr;
        for (const auto& c : child.components()) {
            if (!c->alive())
                continue;
            if (auto* x = dynamic_cast<RectTransform*>(c.get())) {
                rt = x;
            } else if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                // The first enabled Graphic stands for the object; further ones are neither
                // painted nor hit.
                if (!graphic && g->enabled())
                    graphic = g;
            } else if (auto* pg = dynamic_cast<PanelGroup*>(c.get())) {
                if (pg->enabled()) {
                    // Alphas multiply: a parent at 0.5 and a group at 0.5 give 0.25. With
                    // ignoreParentGroups the product restarts at 1, giving 0.5, and the flags
                    // restart at true.
                    if (pg->ignoreParentGroups) {
                        a = 1;
                        inter = block = true;
                    }
                    a *= pg->alpha;
                    inter = inter && pg->interactable;
                    block = block && pg->blocksRaycasts;
                }
            } else if (auto* s = dynamic_cast<Selectable*>(c.get())) {
                if (!selectable)
                    selectable = s;
            }
        }
        // Placed once all components are seen, and before the node and the children take r and m.
        if (rt) {
            rt->place(rect, toScreen, r, m);
            rt->setLaidOut(r, m);
        }
        nodes_.push_back({&child, graphic, r, m, a, inter, block});
        // Comes after the groups are combined, so the tint follows this object's own PanelGroup
        // too.
        if (selectable)
            selectable->refreshTint(inter);
        layoutChildren(child, r, m, a, inter, block);
    }
}

// Layout comes first so that this frame's touches are tested against current positions.
void UiSystem::beginFrame(float) {
    layout();
    if (Input* input = world_.services().get<Input>())
        events_.process(*input);
}

void UiSystem::animate() {
    const Time& t = world_.time();
    // The predicate also does the work: it advances each live fade once and drops those that
    // report false. Both clocks are passed, scaled and unscaled.
    std::erase_if(fading_, [&](const Ref<Graphic>& g) {
        return !g || !g->advanceFade(t.deltaTime(), t.unscaledDeltaTime());
    });
}

void UiSystem::render() {
    RenderSystem* render = world_.services().get<RenderSystem>();
    // Headless runs draw nothing; their layout and hit-testing happen all the same.
    if (!render || !render->backend())
        return;
    // Objects may have moved, appeared or gone since beginFrame, so the nodes are rebuilt before
    // painting.
    layout();
    UiPainter painter(render->gui(), float(Screen::height()), GuiDepth);
    for (const Node& n : nodes_) {
        if (!n.graphic || n.alpha <= 0)
            continue;
        const Color c = n.graphic->drawColor(n.alpha);
        // The graphic's own colour can be fully transparent even when the group alpha is not.
        if (c.a > 0)
            n.graphic->paint(painter, n.rect, n.toScreen, c);
    }
}

namespace {

// Whether a node takes touches and its graphic's shape covers the screen point.
bool hitsNode(const UiSystem::Node& n, Vector2 screenPixels) {
    // Neither alpha nor interactable is consulted, so an invisible or greyed-out graphic can still
    // take the touch and cover what lies below.
    if (!n.graphic || !n.graphic->raycastTarget || !n.blocksRaycasts)
        return false;
    Vector2 local;
    // The point is brought into the node's own space, so a rotated or scaled rect is tested along
    // its own axes.
    return n.toScreen.inverseApply(screenPixels, local) && n.graphic->raycast(local, n.rect);
}

} // namespace

// Lists the topmost object first; raycast returns that same first entry or null.
void UiSystem::raycastAll(Vector2 screenPixels, std::vector<GameObject*>& hits) const {
    hits.clear();
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (hitsNode(*it, screenPixels))
            hits.push_back(it->object);
}

GameObject* UiSystem::raycast(Vector2 screenPixels) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (hitsNode(*it, screenPixels))
            return it->object;
    return nullptr;
}

// Takes a position in Input's coordinates, not screen pixels. With buttonsOnly, a hit on something
// outside a button does not end the search, so a button underneath still counts; a label inside a
// button counts as the button.
bool UiSystem::pointerHits(Vector2 pointer, bool buttonsOnly) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        if (!n.graphic || !n.graphic->raycastTarget || !n.blocksRaycasts)
            continue;
        Vector2 local;
        if (n.toScreen.inverseApply(pointerToScreen(pointer), local) &&
            n.graphic->raycast(local, n.rect) &&
            (!buttonsOnly || n.object->getComponentInParent<Button>()))
            return true;
    }
    return false;
}

bool UiSystem::isPointerOverButton() const {
    const Input* input = world_.services().get<Input>();
    if (!input)
        return false;
    if (pointerHits(input->mousePosition(), true))
        return true;
    // Any one finger on a button is enough, wherever the mouse is.
    for (const Touch& t : input->touches())
        if (pointerHits(t.position, true))
            return true;
    return false;
}

bool UiSystem::isMouseOverUi() const {
    const Input* input = world_.services().get<Input>();
    return input && pointerHits(input->mousePosition(), false);
}

// Scales from Input's screen size to Screen's pixels: with 400 against 800 wide, x = 100 becomes
// 200.
Vector2 UiSystem::pointerToScreen(Vector2 pointer) const {
    const Input* input = world_.services().get<Input>();
    if (!input)
        return pointer;
    const Vector2 points = input->screenSize();
    // Without a known size the position is returned unscaled, which also avoids dividing by zero.
    if (points.x <= 0 || points.y <= 0)
        return pointer;
    return {pointer.x * float(Screen::width()) / points.x,
            pointer.y * float(Screen::height()) / points.y};
}

// The inverse of pointerToScreen: in the same setup, 200 becomes 100.
Vector2 UiSystem::screenToPointer(Vector2 screenPixels) const {
    const Input* input = world_.services().get<Input>();
    if (!input)
        return screenPixels;
    const Vector2 points = input->screenSize();
    return {screenPixels.x * points.x / float(Screen::width()),
            screenPixels.y * points.y / float(Screen::height())};
}

} // namespace vyr
