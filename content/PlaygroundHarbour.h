// The playground's harbour: counts the crates the take-and-leave hands collect
// at the dock, removes each collected crate and shows the count; once every
// crate of the level is in, the game restarts, which places fresh crates.
#pragma once

#include "input/ControllerInputs3D.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class GameManager;

namespace content {

class PlaygroundHarbour : public platform::Behaviour {
    PLATFORM_COMPONENT(PlaygroundHarbour)
public:
    platform::Ref<input::ControllerInputs3D> hands;
    platform::Ref<platform::Text> label;
    platform::Ref<GameManager> gameManager;
    // Crates in one level copy.
    int crates = 3;

    int collected() const { return collected_; }

    void onCreate() override;
    void onTeardown() override;

private:
    void OnCollect();
    void Show();

    int collected_ = 0;
    int collectedThisRound_ = 0;
};

} // namespace content
