// A multicast event: an ordered list of callbacks.
// Add appends (added twice, called twice); remove drops the last equal
// callback and ignores an absent one; every change installs a new list, so a
// raise calls exactly the callbacks subscribed when it began, in order.
#pragma once

#include "platform/core/Callback.h"

#include <memory>
#include <vector>

namespace platform {

template <class... Args> class Event {
public:
    using Handler = Callback<Args...>;

    Event() = default;
    // A copy has its own list of copied callbacks, so that inside a template copy
    // they follow the copy's objects.
    Event(const Event& o) : list_(o.list_ ? std::make_shared<const List>(*o.list_) : nullptr) {}
    Event& operator=(const Event& o) {
        if (this != &o) {
            list_ = o.list_ ? std::make_shared<const List>(*o.list_) : nullptr;
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void add(Handler handler) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::move(handler));
        list_ = std::move(next);
    }

    void remove(const Handler& handler) {
        if (!list_) {
            return;
        }
        for (auto i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == handler) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    void raise(Args... args) const {
        auto snapshot = list_;
        if (!snapshot) {
            return;
        }
        for (const auto& h : *snapshot) {
            h(args...);
        }
    }

    void clear() { list_.reset(); }
    bool empty() const { return !list_; }
    std::size_t size() const { return list_ ? list_->size() : 0; }

private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> list_;
};

} // namespace platform
