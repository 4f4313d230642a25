#pragma once
// Scene data for sprites: "Square" (the shared white metre square), null, or a plain white
// rectangle {"size": [width, height], "pivot": [x, y]} in metres with its pivot as a share of
// it. Textured sprites come from game code, which owns the pictures.

#include "platform/engine/FieldCodec.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace vyr {

VYR_DECLARE_CODEC(std::shared_ptr<Sprite>);

} // namespace vyr
