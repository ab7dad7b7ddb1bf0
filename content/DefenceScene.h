// The "Defence" scene: the character layer at work. A walled yard on the
// water's shore with rocks and crates in it; a squad of defenders holds the
// yard, and waves of enemies land on the beach, find their way in through the
// gate around the obstacles and fight until one side is gone. A label counts
// both sides; the back button returns to the menu.
//
// DefenceScene is the scene's director: it lands the waves and writes the label.
#pragma once

#include "main/CharacterType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
class Text;
class World;
} // namespace platform

namespace content {

inline constexpr std::string_view kDefenceBackButton = "Back Button";
inline constexpr std::string_view kDefenceLabel = "Sides Label";

class DefenceScene : public platform::Behaviour {
    PLATFORM_COMPONENT(DefenceScene)
public:
    // --- authored ---
    platform::Ref<platform::SceneObject> enemyTemplate;
    // Where the enemies of each wave land, one per point.
    std::vector<platform::Vec3> landingPoints;
    int waves = 3;
    // Game seconds from the start to the first wave and between waves.
    float firstWave = 1.0f;
    float waveInterval = 9.0f;
    platform::Ref<platform::Text> label;

    int wavesLanded() const { return landed_; }
    // Every wave has landed and one side has nobody left.
    bool over() const { return over_; }
    // The label's text for the present counts.
    std::string caption() const;

protected:
    void onFrame() override;

private:
    void land();
    void faceContenders();

    float clock_ = 0.0f;
    int landed_ = 0;
    bool over_ = false;
};

void buildDefenceScene(platform::World& world);

// The scene's defender or enemy template (an object template), as the scene
// makes it; the navigation benchmark fills a larger field with copies.
platform::SceneObject& defenceCharacterTemplate(platform::World& world, CharacterType side);

} // namespace content
