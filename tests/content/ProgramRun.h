// One run of the program for the tests that go through its screens: its own
// world, scenes and scripted pointer; the data assets are loaded afresh and
// the preference store reopened, as a new process would.
#pragma once

#include "content/MainCanvas.h"
#include "content/MainScene.h"
#include "content/Scenes.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace testrun {

class ProgramRun {
public:
    ProgramRun()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        content::resetMainAssets();
        platform::PreferenceStore::closeShared();
        content::registerScenes(world);
    }
    ~ProgramRun() { content::resetMainAssets(); }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    platform::SceneManager& scenes() { return world.system<platform::SceneManager>(); }
    std::string scene() { return scenes().activeSceneName(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.runFrame(1.0 / 60.0);
        }
    }
    // Taps the shown button of that name through the pointer; false when it is not there.
    bool tap(const std::string& name) {
        platform::Button* button = content::findShownButton(world, name.c_str());
        if (button == nullptr) {
            return false;
        }
        pointer.tap(button->object().getComponent<platform::RectTransform>()->screenPosition());
        frames(2);
        return true;
    }
    void pressBack() {
        world.system<platform::Keyboard>().press(platform::Key::Escape);
        frames(2);
    }
    // The text of the active label on an object of that name, or "".
    std::string text(const std::string& objectName) {
        for (auto* t : world.findAll<platform::Text>()) {
            if (t->object().name() == objectName) {
                return t->text();
            }
        }
        return "";
    }

    platform::World world;
    platform::FrameLoop loop{world};
    platform::ScriptedPointer& pointer;
};

} // namespace testrun
