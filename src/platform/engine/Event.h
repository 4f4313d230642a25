#pragma once
// A multicast event. Subscribing and unsubscribing replace the subscriber list as a whole, so a
// dispatch in progress keeps the list it started with: a handler may unsubscribe itself or
// others, or subscribe new handlers, without affecting the current dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vyr {

using SubscriptionId = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId subscribe(Handler handler) {
        auto next = std::make_shared<List>(current());
        SubscriptionId id = ++lastId_;
        next->push_back({id, std::move(handler)});
        list_ = std::move(next);
        return id;
    }

    // Removing an id that is not subscribed is harmless (a screen disabled twice).
    void unsubscribe(SubscriptionId id) {
        auto next = std::make_shared<List>();
        for (const auto& entry : current())
            if (entry.id != id)
                next->push_back(entry);
        list_ = std::move(next);
    }

    bool hasSubscribers() const { return list_ && !list_->empty(); }
    size_t subscriberCount() const { return list_ ? list_->size() : 0; }
    void clear() { list_.reset(); }

    void invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot)
            return;
        for (const auto& entry : *snapshot)
            entry.handler(args...);
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    const List& current() const {
        static const List empty;
        return list_ ? *list_ : empty;
    }

    std::shared_ptr<const List> list_;
    SubscriptionId lastId_ = 0;
};

} // namespace vyr
