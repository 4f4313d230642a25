#pragma once
// Scene data for screen rectangles (a camera's viewport): [x, y, width, height].

#include "platform/engine/FieldCodec.h"
#include "platform/engine/math/Rect.h"

namespace vyr {

VYR_DECLARE_CODEC(Rect);

} // namespace vyr
