// Order of lifecycle hooks for objects created at scene start, mid-frame and inactive.
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string>* journal = nullptr;

class Recorder : public Behaviour {
    PLATFORM_COMPONENT(Recorder)
public:
    std::string label;
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onBegin() override { note("begin"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onTeardown() override { note("teardown"); }

private:
    void note(const char* what) {
        if (journal != nullptr) {
            journal->push_back(label + ":" + what);
        }
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { journal = &log; }
    ~LifecycleTest() override { journal = nullptr; }
    void frame() { loop.runFrame(1.0 / 60.0); }

    std::vector<std::string> log;
    World world;
    FrameLoop loop{world};
};

TEST_F(LifecycleTest, ActiveObjectGetsCreateAndEnableBeforeReturnThenBeginBeforeFirstFrame) {
    auto& r = world.create("a").addComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{":create", ":enable"}));
    r.label = "a";
    log.clear();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:begin", "a:frame", "a:late"}));
}

} // namespace
