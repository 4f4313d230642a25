#include "platform/input/VirtualInput.h"

#include "platform/engine/Log.h"
#include "platform/input/NameCause.h"

#include <algorithm>
#include <cmath>

namespace vyr {
namespace {

void reportDuplicate(bool axis, std::string_view name) {
    const input_detail::NameCause cause(axis ? "duplicateVirtualAxis" : "duplicateVirtualButton",
                                        name);
    if (log::firstTime(cause.view()))
        log::error("virtual input: a {} named \"{}\" is already registered; keeping the existing "
                   "one",
                   axis ? "axis" : "button", name);
}

void reportMissing(bool axis, std::string_view name) {
    log::warnOnce(
        input_detail::NameCause(axis ? "missingVirtualAxis" : "missingVirtualButton", name).view(),
        "virtual input: no {} named \"{}\" is registered", axis ? "axis" : "button", name);
}

} // namespace

bool VirtualInput::registerAxis(std::string_view name) {
    // emplace leaves an existing entry alone, so a duplicate registration does not reset the
    // axis's current value.
    if (!axes_.emplace(std::string(name), 0.0f).second) {
        reportDuplicate(true, name);
        return false;
    }
    return true;
}

void VirtualInput::unregisterAxis(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        reportMissing(true, name);
        return;
    }
    axes_.erase(it);
}

bool VirtualInput::axisExists(std::string_view name) const {
    return axes_.contains(name);
}

void VirtualInput::setAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        reportMissing(true, name);
        return;
    }
    // On-screen sticks write -1..1; a broken value must not reach every reader of the axis.
    if (std::isnan(value)) {
        log::warnOnce(input_detail::NameCause("nonFiniteVirtualAxis", name).view(),
                      "virtual input: axis \"{}\" was given a value that is not a number; "
                      "keeping {}",
                      name, it->second);
        return;
    }
    it->second = std::clamp(value, -1.0f, 1.0f);
}

float VirtualInput::getAxis(std::string_view name) const {
    auto it = axes_.find(name);
    // Not reported, unlike in setAxis, so game code may poll an axis whose on-screen control is
    // absent.
    return it == axes_.end() ? 0.0f : it->second;
}

bool VirtualInput::registerButton(std::string_view name) {
    if (!buttons_.emplace(std::string(name), Button{}).second) {
        reportDuplicate(false, name);
        return false;
    }
    return true;
}

void VirtualInput::unregisterButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        reportMissing(false, name);
        return;
    }
    // Any held state or pending edge goes with the entry, so removing a pressed button yields no
    // release edge.
    buttons_.erase(it);
}

bool VirtualInput::buttonExists(std::string_view name) const {
    return buttons_.contains(name);
}

void VirtualInput::setButtonDown(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        reportMissing(false, name);
        return;
    }
    // Repeated calls while held must not count as new presses, or getButtonDown would fire again.
    if (it->second.held)
        return;
    it->second.held = true;
    it->second.downPending = true;
}

void VirtualInput::setButtonUp(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        reportMissing(false, name);
        return;
    }
    if (!it->second.held)
        return;
    it->second.held = false;
    // downPending is left set: a tap that starts and ends between two frames shows both edges in
    // the next frame, although getButton is already false.
    it->second.upPending = true;
}

bool VirtualInput::getButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool VirtualInput::getButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool VirtualInput::getButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

// Overwriting the edges rather than adding to them is what limits them to one frame: with nothing
// new pending, the next call sets them back to false. A second call within a frame would lose them
// early.
void VirtualInput::advanceFrame() {
    for (auto& [name, button] : buttons_) {
        button.down = button.downPending;
        button.up = button.upPending;
        button.downPending = false;
        button.upPending = false;
    }
}

} // namespace vyr
