#pragma once
// Plays fuzzed scene data the way the game loads it: every object built held back, references
// resolved, then everything released to wake and run a few frames, or discarded on an error.

#include "platform/engine/SceneData.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"

#include <vector>

namespace vyr::fuzz {

// A world with the shipped project's tags and layers, whose templates are the fuzz folder's few
// (tests/fuzz/support/assets/templates).
struct FuzzWorld {
    FuzzWorld();
    World world;
    TemplateLibrary& templates;
};

// Builds the roots as one load; when that succeeded, wakes them and runs two frames.
void buildAndRun(FuzzWorld& w, const std::vector<ObjectDesc>& roots);

} // namespace vyr::fuzz
