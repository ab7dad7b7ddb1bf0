// What the player sees and hears of the battle beyond its rules: each battle
// event of the frame gives its effect and its sound once (a burst where boats
// met, a ring and a rising disc at a capture, a pop of the badge at an
// arrival or a hit, a word by the finger and a shaking preview for a refused
// drawing, a fizzle for a swipe that cut nothing), and the drawing's state
// gives the word and the shake while the preview is red. It reads the battle
// and never writes it; it uses no shared random numbers, so a run and its
// replay stay the same. Nothing happens in a frame without events.
#pragma once

#include "game/BattleEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

#include <array>
#include <cstddef>
#include <vector>

class GameCore;
class RingEffect;
class SoundBoard;
namespace platform {
class ParticleEffect;
class SceneObject;
class RectTransform;
class Text;
} // namespace platform

class BattleFeedback : public platform::Behaviour {
    PLATFORM_COMPONENT(BattleFeedback)
public:
    // --- authored ---
    platform::Ref<GameCore> core;
    platform::Ref<SoundBoard> board;
    // Used in turn; a burst still playing is restarted where it is needed next.
    std::vector<platform::Ref<platform::ParticleEffect>> bursts;
    std::vector<platform::Ref<RingEffect>> rings;
    // The small word by the finger, on a dark plate (its parent) on the game panel.
    platform::Ref<platform::Text> refusalWord;
    platform::Ref<platform::RectTransform> refusalPlate;
    platform::Ref<platform::RectTransform> panel;
    // Index = ShipType.
    std::vector<platform::Color> sideColors;

    // Effects shown and cues asked for, per event kind, since creation.
    int shown(BattleEventKind kind) const { return shown_[index(kind)]; }
    int cued(BattleEventKind kind) const { return cued_[index(kind)]; }
    // The word's text for a refusal ("" for none).
    static const char* refusalText(LineRefusal refusal);

    void onCreate() override;
    // After the frame's battle steps: this frame's events, then the drawing's look.
    void onLateFrame() override;

private:
    static std::size_t index(BattleEventKind kind) { return static_cast<std::size_t>(kind); }
    void handle(const BattleEvent& e);
    void cue(BattleEventKind kind, float gain, platform::Vec3 at);
    void burst(platform::Vec3 at, platform::Color color, platform::Color endColor, int count,
               float speed, float size, float duration);
    void ring(platform::Vec3 at, platform::Color color, float from, float to);
    void popCounter(std::int32_t ship, float strength);
    platform::Color side(ShipType type) const;
    void updateDrawing();
    void showWord(LineRefusal refusal, float alpha);
    // What shows and hides with the word: its plate, else the word itself.
    platform::SceneObject* wordObject() const;

    std::array<int, static_cast<std::size_t>(BattleEventKind::Count)> shown_{};
    std::array<int, static_cast<std::size_t>(BattleEventKind::Count)> cued_{};
    std::size_t nextBurst_ = 0;
    std::size_t nextRing_ = 0;
    // The word and the shake of the preview after a refusal, in seconds left.
    float wordLeft_ = 0.0f;
    float shakeLeft_ = 0.0f;
    LineRefusal shownRefusal_ = LineRefusal::None;
    LineRefusal drawingRefusal_ = LineRefusal::None;
    bool trailDim_ = false;
};
