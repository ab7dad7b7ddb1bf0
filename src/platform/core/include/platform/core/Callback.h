// One callback of an event or an authored event list: a target and an operation.
// Two callbacks are equal when they name the same target and the same
// operation; two different closures are never equal, but copies of one
// closure are. A member callback whose target was destroyed does nothing.
#pragma once

#include "platform/core/Ref.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>

namespace platform {

template <class... Args> class Callback {
public:
    Callback() = default;

    // A closure: unique identity, shared by its copies.
    template <class F>
    requires std::is_invocable_v<F&, Args...> &&
        (!std::is_same_v<std::decay_t<F>, Callback>)Callback(F&& f)
        : invoke_(wrap(std::forward<F>(f))), closureId_(nextClosureId()) {}

    // An operation of an engine object (component or scene object).
    template <class T, class R>
    requires std::is_base_of_v<Anchored, T>
    static Callback bind(T* target, R (T::*op)(Args...)) {
        Callback c;
        c.target_ = target->anchor();
        c.setOp(op);
        c.invoke_ = [op](Anchored* t, Args... args) { (static_cast<T*>(t)->*op)(args...); };
        return c;
    }

    // An operation of a plain object the engine does not own (a static, a data asset).
    template <class T, class R>
    requires(!std::is_base_of_v<Anchored, T>) static Callback bind(T* target, R (T::*op)(Args...)) {
        Callback c;
        c.plainTarget_ = target;
        c.setOp(op);
        c.invoke_ = [target, op](Anchored*, Args... args) { (target->*op)(args...); };
        return c;
    }

    void operator()(Args... args) const {
        if (!invoke_) {
            return;
        }
        if (target_) {
            if (target_->target == nullptr) {
                return;
            }
            invoke_(target_->target, args...);
        } else {
            invoke_(nullptr, args...);
        }
    }

    explicit operator bool() const { return static_cast<bool>(invoke_); }

    bool operator==(const Callback& o) const {
        if (closureId_ != 0 || o.closureId_ != 0) {
            return closureId_ == o.closureId_;
        }
        return target_.get() == o.target_.get() && plainTarget_ == o.plainTarget_ &&
               opType_ == o.opType_ && op_ == o.op_;
    }

    // Copies taken while a template is copied follow the copy's objects.
    Callback(const Callback& o)
        : invoke_(o.invoke_), target_(CloneContext::redirect(o.target_)),
          plainTarget_(o.plainTarget_), opType_(o.opType_), op_(o.op_), closureId_(o.closureId_) {}
    Callback(Callback&&) noexcept = default;
    Callback& operator=(const Callback& o) {
        if (this != &o) {
            *this = Callback(o);
        }
        return *this;
    }
    Callback& operator=(Callback&&) noexcept = default;

private:
    using Invoker = std::function<void(Anchored*, Args...)>;

    template <class F>
    requires std::is_invocable_v<F&, Args...>
    static Invoker wrap(F&& f) {
        return [fn = std::forward<F>(f)](Anchored*, Args... args) mutable { fn(args...); };
    }

    template <class P> void setOp(P op) {
        static_assert(sizeof(P) <= sizeof(op_), "member pointer too large");
        opType_ = &typeid(P);
        std::memcpy(op_.data(), &op, sizeof(P));
    }

    static std::uint64_t nextClosureId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    Invoker invoke_;
    std::shared_ptr<Anchor> target_;
    const void* plainTarget_ = nullptr;
    const std::type_info* opType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> op_{};
    std::uint64_t closureId_ = 0;

    template <class... A> friend class Event;
};

} // namespace platform
