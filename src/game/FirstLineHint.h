// The first level's hint: a hand that glides from the player's ship to a gray
// one, over and over, and a one-line caption, until the player lays a line.
// Once a line was laid it is stored and never shown again; the bot never sees
// it. It takes no pointer hits, so it cannot stand in the battle's way.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string_view>

class GameData;
namespace platform {
class RectTransform;
class SceneObject;
} // namespace platform

class FirstLineHint : public platform::Behaviour {
    PLATFORM_COMPONENT(FirstLineHint)
public:
    // The preference that says the hint was followed.
    static constexpr std::string_view kDoneKey = "hint.firstLine";
    // Set while a built-in player plays in the world: it needs no hint.
    static inline platform::PerWorld<bool> suppressed{false};

    // --- authored ---
    std::shared_ptr<GameData> gameData;
    // The panel the hint's pieces sit on (anchored at its bottom-left).
    platform::Ref<platform::RectTransform> panel;
    platform::Ref<platform::SceneObject> hand;
    platform::Ref<platform::SceneObject> caption;
    // Seconds of one glide from ship to ship.
    float glideSeconds = 1.6f;

    bool showing() const { return showing_; }

    void onCreate() override;
    // After the battle's frame: whether to show, and where the hand is.
    void onLateFrame() override;

private:
    void show(bool on);

    bool read_ = false;
    bool done_ = false;
    bool showing_ = false;
    float phase_ = 0.0f;
};
