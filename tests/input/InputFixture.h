// A game scene that is playing (the flow's scene with one empty level), a
// scripted pointer, and the pointer gate and screen inputs on one object.
#pragma once

#include "game/FlowFixture.h"
#include "input/ControllerInputs.h"
#include "input/ScreenInputs.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"

namespace inputtest {

class InputTest : public flowtest::FlowTest {
protected:
    InputTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        input::ControllerInputs::setEnableInputs(false);
    }

    // The gate and the screen inputs, created as a scene creates them.
    void addInputs(float smooth = 10.0f) {
        platform::World::HookBatch batch(world);
        auto& o = world.create("Inputs");
        gate = &o.addComponent<input::ControllerInputs>();
        screen = &o.addComponent<input::ScreenInputs>();
        screen->_smooth = smooth;
    }
    // Builds the playing scene: the first frame runs GameManager's start.
    void startPlaying(float smooth = 10.0f) {
        build(1);
        addInputs(smooth);
        frame();
        ASSERT_TRUE(GameManager::isPlaying());
    }

    platform::ScriptedPointer& pointer;
    input::ControllerInputs* gate = nullptr;
    input::ScreenInputs* screen = nullptr;
};

} // namespace inputtest
