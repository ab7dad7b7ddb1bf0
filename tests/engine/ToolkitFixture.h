// A bare world for the behaviour toolkit: frames of a chosen length, the log
// captured, the shared random source seeded so runs repeat.
#pragma once

#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkittest {

// Counts calls; the target of authored event lists in the tests.
class Probe : public platform::Behaviour {
    PLATFORM_COMPONENT(Probe)
public:
    int calls = 0;
    double lastTime = -1.0;
    void Hit() {
        ++calls;
        lastTime = world().time().time();
    }
};

class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() { platform::Random::shared().setSeed(7); }
    ~ToolkitTest() override { platform::Random::shared().unseed(); }

    // One frame of dt real seconds (one fixed step by default).
    void frame(double dt = static_cast<double>(platform::Time::kFixedStep)) { loop.runFrame(dt); }
    void frames(int count, double dt = static_cast<double>(platform::Time::kFixedStep)) {
        for (int i = 0; i < count; ++i) {
            frame(dt);
        }
    }
    bool errorLogged() const {
        for (const auto& line : log.lines()) {
            if (line.level == platform::LogLevel::Error) {
                return true;
            }
        }
        return false;
    }
    platform::SceneObject& probeObject(const std::string& name = "probe") {
        return world.create(name);
    }

    platform::LogCapture log;
    platform::World world;
    platform::FrameLoop loop{world};
};

} // namespace toolkittest
