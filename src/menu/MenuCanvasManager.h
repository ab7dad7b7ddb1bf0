// The menu screen: its play button loads the game scene named by
// GameSettings (at the saved level); the other buttons open their screens by
// name; the back key asks, on a board, before the app quits.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>

class GameSettings;

namespace menu {

class MenuCanvasManager : public platform::Behaviour {
    PLATFORM_COMPONENT(MenuCanvasManager)
public:
    // Bound to the play button: replaces the menu by the game scene within the call.
    void Play();
    // Replaces the menu by the named scene within the call.
    static void Open(const std::string& sceneName);
    // Bound to the back key: shows the quit board, or hides it when shown.
    void Back();
    // Bound to the quit board's buttons.
    void ConfirmQuit();
    void CancelQuit();
    bool quitAsked() const;

    // The board is hidden when the menu opens.
    void onCreate() override;

    // --- authored ---
    std::shared_ptr<GameSettings> _gameSettings;
    platform::Ref<platform::SceneObject> _quitBoard;
};

} // namespace menu
