// A value or the reason there is none: what storage operations answer.
// The reason is a whole sentence naming the file (or source) and what went wrong,
// ready to be logged or shown.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

template <class T> class Result {
public:
    static Result success(T value) {
        Result r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static Result failure(std::string error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only on success; reading the value of a failure is a programmer error.
    const T& value() const& {
        assert(ok() && "Result::value() on a failure: check ok() first");
        return *value_;
    }
    T& value() & {
        assert(ok() && "Result::value() on a failure: check ok() first");
        return *value_;
    }
    T&& value() && {
        assert(ok() && "Result::value() on a failure: check ok() first");
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // The value, or the fallback on a failure.
    T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

    // Empty on success.
    const std::string& error() const { return error_; }

private:
    Result() = default;

    std::optional<T> value_;
    std::string error_;
};

} // namespace platform
