// Success, or the reason for a failure: what storage operations without a value answer.
#pragma once

#include <string>
#include <utility>

namespace platform {

class Status {
public:
    static Status success() { return Status(true, {}); }
    static Status failure(std::string error) { return Status(false, std::move(error)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty on success.
    const std::string& error() const { return error_; }

private:
    Status(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}

    bool ok_;
    std::string error_;
};

} // namespace platform
