// A game scene that is playing (the flow's scene with one empty level), a
// scripted pointer, and the pointer gate and screen inputs on one object.
#pragma once

#include "game/FlowFixture.h"
#include "input/ControllerInputs.h"
#include "input/ScreenInputs.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace inputtest {

class InputTest : public flowtest::FlowTest {
protected:
    InputTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        input::ControllerInputs::setEnableInputs(false);
    }

    // The gate and the screen inputs, created as a scene creates them.
    void addInputs(float smooth = 10.0f, platform::GraphicRaycaster* raycaster = nullptr) {
        platform::World::HookBatch batch(world);
        auto& o = world.create("Inputs");
        gate = &o.addComponent<input::ControllerInputs>();
        gate->_graphicRaycaster = raycaster;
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

    // A screen-space canvas with its raycaster.
    platform::GraphicRaycaster& addCanvas(const char* name) {
        auto& o = world.create(name);
        o.addComponent<platform::RectTransform>();
        o.addComponent<platform::Canvas>();
        return o.addComponent<platform::GraphicRaycaster>();
    }
    // An image whose bottom-left corner is at the given screen point.
    platform::SceneObject& addImage(platform::GraphicRaycaster& canvas, platform::Vec2 at,
                                    platform::Vec2 size) {
        auto& o = world.create("Image", canvas.transform());
        auto& rt = o.addComponent<platform::RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(at);
        rt.setSize(size);
        o.addComponent<platform::Image>();
        return o;
    }

    platform::ScriptedPointer& pointer;
    input::ControllerInputs* gate = nullptr;
    input::ScreenInputs* screen = nullptr;
};

} // namespace inputtest
