// The game scene's screen panels: the play panel with the level caption, the win
// panel (its button calls Next) and the lose panel (its button calls Replay).
// Follows the game events; next and replay restart the game in the same scene.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>

class GameManager;
class GameSettings;
namespace platform {
class Text;
}

namespace management {

class MainCanvasManager : public platform::Behaviour {
    PLATFORM_COMPONENT(MainCanvasManager)
public:
    // Subscribes to the three game events; GameManager calls it once at its creation.
    void Initialize();
    void OnStart();
    // Writes "LEVEL 0n" for player levels up to 9, "LEVEL n" from 10 on.
    void InitializedTextLevel();
    void OnWin();
    void OnLose();
    // Bound to the win panel's button: the next level, in this scene.
    void Next();
    // Bound to the lose panel's button: the same level again, in this scene.
    void Replay();
    // Bound to the pause board's restart: the pause ends and the level
    // starts again from its beginning, in this scene.
    void Restart();
    // Bound to the menu buttons of the pause board and the end panels: the
    // pause ends, the game clock runs again and the menu scene replaces this one.
    void ToMenu();
    // Authoring: takes the GameManager of the same object when missing.
    void Validate();

    static std::string captionFor(int playerLevel);

    // --- authored ---
    platform::Ref<GameManager> _gameManager;
    std::shared_ptr<GameSettings> _gameSettings; // not read
    platform::Ref<platform::SceneObject> _onPlayPanel;
    platform::Ref<platform::SceneObject> _losePanel;
    platform::Ref<platform::SceneObject> _winPanel;
    platform::Ref<platform::Text> _textLevel;
    // The scene MENU opens.
    std::string _menuSceneName = "Menu";

    // The caption as the label shows it ("" without a label).
    std::string caption() const;

    // The subscriptions made by Initialize are removed.
    void onTeardown() override;

private:
    bool _subscribed = false;
};

} // namespace management
