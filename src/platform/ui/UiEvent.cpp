/*
 * Calls an event's bindings in list order with one shared value, null when the event does not
 * carry exactly one argument.
 */
#include "platform/ui/UiEvent.h"

#include "platform/engine/Log.h"

namespace vyr {

void UiEventBase::callBindings(const OpArg* value) const {
    for (const UiBinding& b : bindings) {
        std::string error;
        if (!b.call(value, error))
            log::warnOnce("ui binding " + b.component + "." + b.operation + ": " + error,
                          "a UI binding to {}.{} did nothing: {}", b.component, b.operation, error);
    }
}

} // namespace vyr
