// The --time-scale option takes a finite number from 0 to 100 and nothing
// else: NaN, the infinities and huge values are refused at once (status 2,
// naming the option) instead of reaching the frame loop.
#include "content/Program.h"
#include "platform/storage/DataDirectory.h"

#include "BrowserSkip.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string err;
};

Outcome runWith(const std::string& scale, const std::string& dataDir) {
    std::vector<std::string> args{"tidelines",  "--headless", "--frames",     "3",
                                  "--data-dir", dataDir,      "--time-scale", scale};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    int status = content::runProgram(static_cast<int>(argv.size()), argv.data());
    (void)::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    platform::DataDirectory::setOverride("");
    return {status, err};
}

} // namespace

TEST(TimeScaleOptionTest, OnlyAFiniteNumberInTheRangeIsTaken) {
    SKIP_IN_BROWSER("no stdout capture");
    TempFolder data;
    for (const char* refused :
         {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e30", "100.5", "-0.5", "fast", ""}) {
        SCOPED_TRACE(refused);
        Outcome o = runWith(refused, data.str());
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err.rfind("tidelines: --time-scale: ", 0), 0u) << o.err;
    }
    for (const char* taken : {"0", "0.5", "100"}) {
        SCOPED_TRACE(taken);
        Outcome o = runWith(taken, data.str());
        EXPECT_EQ(o.status, 0) << o.err;
    }
}
