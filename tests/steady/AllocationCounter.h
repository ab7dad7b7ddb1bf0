// Counts every operator new of the program that includes it, for checks that a
// stretch of frames allocates nothing. Replaces the global allocation functions,
// so exactly one source file of a program includes it. gTrace set: each counted
// allocation prints a backtrace (to find where it came from).
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdlib>
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define TIDELINES_BACKTRACE 1
#endif
#include <new>
#include <unistd.h>

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gTrace{false};
} // namespace

// GCC takes the free below for a mismatch with operator new; they are a pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTrace.load(std::memory_order_relaxed)) {
        gTrace = false;
        std::fprintf(stderr, "--- allocation of %zu bytes\n", size);
#ifdef TIDELINES_BACKTRACE
        void* frames[32];
        int n = backtrace(frames, 32);
        backtrace_symbols_fd(frames, n, STDERR_FILENO);
#endif
        gTrace = true;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The other plain forms, so that every new and delete pair up (the GL driver's
// compiler uses the array and nothrow forms).
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
