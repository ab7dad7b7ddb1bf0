// What the harnesses share: a log that stays quiet (bad input is logged on every
// run, which would drown the fuzzer's own output) and a stop with a message when a
// property of the reader does not hold, so the fuzzer keeps the input as a crash.
#pragma once

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline void quietLog() {
    static const bool done = [] {
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: property broken: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) {
        broken(what);
    }
}

} // namespace fuzz
