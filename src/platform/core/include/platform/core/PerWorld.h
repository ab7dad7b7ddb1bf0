// A static slot whose value lives in the running world: game code keeps its
// statics (registries, singletons, flags) and two worlds in one process each
// see their own. Each world makes its value on first use, from the slot's
// initial value, and drops it with the world. Not for use across threads
// within one world (as nothing of a world is).
//
//   static inline platform::PerWorld<bool> paused{false};
//   paused = true;  if (paused) ...  registry->push_back(x);  for (auto& r : registry) ...
//   singleton.get();  (*singleton)->call();  if (!singleton) ...
//
// With no world alive, the slot's own value answers (tests that read a
// static before or after their world).
//
// Process-wide by nature, shared by every world: the log sink (Log), the data
// directory (DataDirectory), the preference store (PreferenceStore), the
// services registry (Services), tag interning (Tag, safe from any thread) and
// the model library (ModelLibrary). Each header says whether it may be used
// from two threads that run two worlds.
#pragma once

#include "platform/core/World.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {
// A new slot index, once per slot object; safe from any thread.
std::size_t newWorldSlot();
} // namespace detail

template <class T> class PerWorld {
    static constexpr bool kPointerLike = requires(T & t) { t.operator->(); };

public:
    PerWorld() : index_(detail::newWorldSlot()) {}
    explicit PerWorld(T initial)
        : index_(detail::newWorldSlot()), initial_(initial), alone_(std::move(initial)) {}
    PerWorld(const PerWorld&) = delete;
    PerWorld& operator=(const PerWorld&) = delete;

    // The running world's value.
    T& value() const {
        World* w = World::tryCurrent();
        return w != nullptr ? in(*w) : alone_;
    }
    // A given world's value.
    T& in(World& world) const {
        if (index_ >= world.values_.size()) {
            world.values_.resize(index_ + 1);
        }
        auto& slot = world.values_[index_];
        if (slot == nullptr) {
            slot = std::make_unique<Value>(initial_);
        }
        return static_cast<Value&>(*slot).value;
    }

    // Used as the value itself: a registry iterates and indexes, a weak
    // reference answers get(), -> and a test for none, a flag converts.
    T& operator*() const { return value(); }
    operator T&() const { return value(); }
    T* operator->() const { return &value(); }
    template <class U> PerWorld& operator=(U&& v) {
        this->value() = std::forward<U>(v);
        return *this;
    }
    explicit operator bool() const requires std::is_class_v<T> {
        return static_cast<bool>(value());
    }
    decltype(auto) get() const requires kPointerLike { return value().get(); }
    void reset() const requires kPointerLike { value().reset(); }
    auto begin() const { return value().begin(); }
    auto end() const { return value().end(); }
    auto size() const { return value().size(); }
    bool empty() const { return value().empty(); }
    template <class I> decltype(auto) operator[](I i) const { return value()[i]; }

private:
    struct Value : detail::WorldValue {
        explicit Value(const T& v) : value(v) {}
        T value;
    };

    std::size_t index_;
    T initial_{};
    // The value while no world is alive.
    mutable T alone_{};
};

} // namespace platform
