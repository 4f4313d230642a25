#pragma once
// Plays fuzzed scene data the way the game loads it: every object built held back, references
// resolved, then everything released to wake and run a few frames, or discarded on an error.

#include "platform/engine/SceneData.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"

#include <vector>

namespace vyr {
class GameObject;
}

namespace vyr::fuzz {

// A world with the shipped project's tags and layers, whose templates are the fuzz folder's few
// (tests/fuzz/support/assets/templates).
struct FuzzWorld {
    FuzzWorld();
    World world;
    TemplateLibrary& templates;
};

// Fails the run when a probe under root holds a float that is not finite: a loaded value must
// be one a component can compute with.
void checkLoaded(GameObject& root);

// Builds the roots as one load; when that succeeded, checks them, wakes them and runs two
// frames.
void buildAndRun(FuzzWorld& w, const std::vector<ObjectDesc>& roots);

} // namespace vyr::fuzz
