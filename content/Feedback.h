// The battle's feedback as authored: the sound recipes of every cue (a few
// parameters each, no sound files), the scene's sound board, the pools of
// bursts and rings the battle feedback uses, the refusal word and the first
// level's hint.
#pragma once

#include "game/SoundCue.h"
#include "platform/audio/SoundRecipe.h"

#include <array>

class BattleFeedback;
class GameData;
class SoundBoard;
namespace platform {
class RectTransform;
class World;
} // namespace platform

namespace content {

struct Battle;

// One recipe per cue, index = SoundCue.
const std::array<platform::SoundRecipe, kSoundCueCount>& soundRecipes();

// The scene's sound board, following the player's settings (call while the
// scene is built).
SoundBoard& addSoundBoard(platform::World& world);

// The battle feedback and the hint over the game panel.
BattleFeedback& buildFeedback(platform::World& world, const Battle& battle,
                              platform::RectTransform& gamePanel, SoundBoard& board);

} // namespace content
