// The subscribing side of an event: add and remove reach the owner's event,
// raising stays with the owner. Lets a class publish an event as a static
// member others can subscribe to but not raise.
#pragma once

#include "platform/core/Event.h"

#include <cstddef>
#include <utility>

namespace platform {

template <class... Args> class EventSubscription {
public:
    using Handler = typename Event<Args...>::Handler;

    constexpr explicit EventSubscription(Event<Args...>* event) : event_(event) {}

    void add(Handler handler) { event_->add(std::move(handler)); }
    void remove(const Handler& handler) { event_->remove(handler); }
    std::size_t size() const { return event_->size(); }

private:
    Event<Args...>* event_;
};

} // namespace platform
