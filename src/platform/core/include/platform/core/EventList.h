// An authored event list: an ordered list of calls to operations of scene
// objects, set up with the content and invoked in order by the code. A list
// copied with a template calls the copy's objects (each call is a Callback,
// redirected like every other reference); calls whose target is gone do nothing.
#pragma once

#include "platform/core/Callback.h"

#include <cstddef>
#include <vector>

namespace platform {

class EventList {
public:
    using Call = Callback<>;

    EventList() = default;

    // Appends a call; the same call added twice runs twice.
    void add(Call call) { calls_.push_back(std::move(call)); }
    template <class T, class R> void add(T* target, R (T::*op)()) { add(Call::bind(target, op)); }

    // Runs the calls in their authored order. The calls are those listed when the
    // invocation began: a call that changes the list changes only later invocations.
    // An empty list does nothing.
    void invoke() const;

    bool empty() const { return calls_.empty(); }
    std::size_t size() const { return calls_.size(); }
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

} // namespace platform
