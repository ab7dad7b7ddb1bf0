// The subscribing side of an event: add and remove reach the owner's event,
// raising stays with the owner. Lets a class publish an event as a static
// member others can subscribe to but not raise. Over a per-world event, each
// call reaches the running world's.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/PerWorld.h"

#include <cstddef>
#include <utility>

namespace platform {

template <class... Args> class EventSubscription {
public:
    using Handler = typename Event<Args...>::Handler;

    constexpr explicit EventSubscription(Event<Args...>* event) : event_(event) {}
    explicit EventSubscription(const PerWorld<Event<Args...>>* event) : perWorld_(event) {}

    void add(Handler handler) { target().add(std::move(handler)); }
    void remove(const Handler& handler) { target().remove(handler); }
    std::size_t size() const { return target().size(); }

private:
    Event<Args...>& target() const { return perWorld_ != nullptr ? perWorld_->value() : *event_; }

    Event<Args...>* event_ = nullptr;
    const PerWorld<Event<Args...>>* perWorld_ = nullptr;
};

} // namespace platform
