/*
 * Walks the world's objects and writes one JSON entry for each object on a canvas that draws, can
 * be selected or scrolls. Components are gathered first, then the ancestors are searched for a
 * canvas, and last the panel groups' state is merged with the object's own.
 */
#include "platform/ui/WidgetDump.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace vyr {

void dumpWidgets(World& world, nlohmann::json& out) {
    out = nlohmann::json::array();
    world.forEachObject(
        [&](GameObject& o) {
            Graphic* graphic = nullptr;
            Selectable* selectable = nullptr;
            ScrollRect* scroll = nullptr;
            Text* text = nullptr;
            // The casts are independent, so one component can fill several of these pointers. The
            // first living match of each kind wins.
            for (const auto& c : o.components()) {
                if (!c->alive())
                    continue;
                if (auto* t = dynamic_cast<Text*>(c.get()); t && !text)
                    text = t;
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !graphic)
                    graphic = g;
                if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !selectable)
                    selectable = s;
                if (auto* s = dynamic_cast<ScrollRect*>(c.get()); s && !scroll)
                    scroll = s;
            }
            if (!graphic && !selectable && !scroll)
                return;
            bool onCanvas = false;
            // The search starts at the object itself, so a graphic beside the Canvas component
            // counts too. A canvas that is disabled but alive still qualifies.
            for (const Transform* t = &o.transform(); t && !onCanvas; t = t->parent())
                for (const auto& c : t->gameObject().components())
                    onCanvas = onCanvas || (c->alive() && dynamic_cast<Canvas*>(c.get()));
            if (!onCanvas)
                return;
            const PanelGroupState groups = combinedPanelGroups(o);
            float alpha = groups.alpha;
            bool enabled = true;
            if (graphic) {
                // The graphic's final draw colour replaces the plain group opacity, so a graphic
                // whose resulting alpha is 0 is reported as not shown.
                alpha = graphic->drawColor(groups.alpha).a;
                enabled = graphic->enabled();
            }
            // Both must be enabled: an enabled image with a disabled button gives shown = false.
            if (selectable)
                enabled = enabled && selectable->enabled();
            nlohmann::json w = {
                {"path", o.path()},
                {"shown", o.activeInHierarchy() && enabled && alpha > 0},
                {"interactable", selectable ? selectable->isInteractable() : groups.interactable}};
            if (text)
                w["text"] = text->text;
            out.push_back(std::move(w));
        },
        true);
}

} // namespace vyr
