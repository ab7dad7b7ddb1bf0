// Tests the browser build cannot run (under node: no GL context, no FIFOs, no
// death tests) are skipped there with the reason, and run everywhere else.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define SKIP_IN_BROWSER(why) GTEST_SKIP() << "not in the browser build: " << (why)
#else
#define SKIP_IN_BROWSER(why) static_cast<void>(0)
#endif

// Under node the tests have no canvas, so no GL context of any kind.
inline constexpr const char* kNoGlInBrowser = "no GL context under node";
