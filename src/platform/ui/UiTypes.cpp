/*
 * Ties component type names to their C++ classes, so the registry can create or find UI types by
 * string. The scale-mode names go in first on each call; the component types follow only once per
 * registry.
 */
#include "platform/ui/UiTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace vyr {

void registerUiTypes(TypeRegistry& registry) {
    registerEnum<Canvas::ScaleMode>(
        {{"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}});
    // Canvas stands for the whole list: it is added first, and once it is found none of the adds
    // below run again for this registry.
    if (registry.find("Canvas"))
        return;
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<PanelGroup>("PanelGroup");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<ToggleGroup>("ToggleGroup");
    registry.add<Slider>("Slider");
    registry.add<ScrollRect>("ScrollRect");
    registry.add<EventTrigger>("EventTrigger");
}

} // namespace vyr
