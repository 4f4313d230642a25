#pragma once
// What a widget raises (a click, a toggle's or slider's new value): the bindings written in
// scene data first, then the listeners code added. Code rebinds with removeAllListeners() and
// addListener() — which never touches the scene's bindings. Listeners added or removed while
// the event runs take effect from its next raise.

#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UiBinding.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vyr {

class UiEventBase {
public:
    std::vector<UiBinding> bindings; // from scene data

protected:
    // Each failing binding logs once per cause and the others still run.
    void callBindings(const OpArg* value) const;
};

template <class... Args>
class UiEvent : public UiEventBase {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = unsigned;

    ListenerId addListener(Listener fn) {
        auto next = std::make_shared<List>(listeners_ ? *listeners_ : List());
        next->emplace_back(++lastId_, std::move(fn));
        listeners_ = std::move(next);
        return lastId_;
    }
    void removeListener(ListenerId id) {
        if (!listeners_)
            return;
        auto next = std::make_shared<List>(*listeners_);
        std::erase_if(*next, [id](const auto& l) { return l.first == id; });
        listeners_ = std::move(next);
    }
    void removeAllListeners() { listeners_.reset(); }
    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void invoke(Args... args) const {
        if (!bindings.empty()) {
            if constexpr (sizeof...(Args) == 1) {
                const OpArg value = toOpArg(args...);
                callBindings(&value);
            } else {
                callBindings(nullptr);
            }
        }
        // The list this raise started with, whatever the listeners change.
        const std::shared_ptr<const List> running = listeners_;
        if (running)
            for (const auto& l : *running)
                l.second(args...);
    }

private:
    using List = std::vector<std::pair<ListenerId, Listener>>;

    template <class A>
    static OpArg toOpArg(const A& a) {
        OpArg out;
        if constexpr (std::is_same_v<A, bool>) {
            out.kind = ArgKind::Bool;
            out.b = a;
        } else if constexpr (std::is_arithmetic_v<A>) {
            out.kind = ArgKind::Float;
            out.f = float(a);
        }
        return out;
    }

    std::shared_ptr<const List> listeners_;
    ListenerId lastId_ = 0;
};

// Scene data of an event: its list of bindings.
template <class E>
struct CodecOf<E, std::enable_if_t<std::is_base_of_v<UiEventBase, E>>> {
    static const FieldCodec* get() {
        static const FieldCodec codec{
            "a list of bindings",
            [](const nlohmann::json& in, void* field, LoadContext& ctx, std::string& error) {
                return CodecOf<std::vector<UiBinding>>::get()->read(
                    in, &static_cast<E*>(field)->bindings, ctx, error);
            },
            [](const void* field, nlohmann::json& out) {
                CodecOf<std::vector<UiBinding>>::get()->write(
                    &static_cast<const E*>(field)->bindings, out);
            }};
        return &codec;
    }
};

} // namespace vyr
