#pragma once
// Loads a scene a set number of seconds after it starts: the start scene's hand-off, and a
// quick way for content and tests to chain scenes.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace vyr {

class LoadSceneAfterDelay : public Component {
public:
    static void reflect(TypeBuilder<LoadSceneAfterDelay>& t);

    float delay = 1.0f; // scaled seconds after Start
    std::string scene;  // name or alias in the build list

    void load();

protected:
    void start() override;
};

} // namespace vyr
