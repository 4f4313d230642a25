#pragma once
// The input's place in the frame: it is polled at the very start, so every component of the
// frame sees the same keys, buttons and touches. The program and the tools each add one to their
// world.

#include "platform/engine/EngineSystem.h"
#include "platform/input/Input.h"

namespace vyr {

class InputPoll final : public EngineSystem {
public:
    explicit InputPoll(Input& input)
        : input_(input) {}
    int order() const override { return int(SystemOrder::Input); }
    void beginFrame(float unscaledDeltaTime) override { input_.beginFrame(unscaledDeltaTime); }

private:
    Input& input_;
};

} // namespace vyr
