// Turning the frame's battle events into effects and sounds.
#include "game/BattleFeedback.h"

#include "game/BattleEvents.h"
#include "game/CounterFeedback.h"
#include "game/GameCore.h"
#include "game/RingEffect.h"
#include "game/ShipCounter.h"
#include "game/SoundBoard.h"
#include "game/StreamData.h"
#include "input/ScreenInputs.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// A word fades over this time after its refusal has ended. The time left is divided by it to give
// the alpha, so it must stay above zero: 0.45 s left gives 0.5.
constexpr float kWordSeconds = 0.9f;
// Also a divisor, for the strength of the wobble in updateDrawing, so it must stay above zero too.
constexpr float kShakeSeconds = 0.35f;
// Screen pixels above the finger, so the finger does not hide the word.
constexpr float kWordLift = 110.0f;

const platform::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const platform::Color kGold(1.0f, 0.85f, 0.35f, 1.0f);

} // namespace

const char* BattleFeedback::refusalText(LineRefusal refusal) {
    switch (refusal) {
    case LineRefusal::NoFreeLine:
        return "NO FREE LINE";
    case LineRefusal::AlreadyLinked:
        return "ALREADY LINKED";
    case LineRefusal::Blocked:
        return "BLOCKED";
    case LineRefusal::None:
        break;
    }
    return "";
}

// The word starts hidden, and showWord is what turns it on later. With neither a plate nor a word
// authored there is nothing to hide.
void BattleFeedback::onCreate() {
    if (platform::SceneObject* shown = wordObject()) {
        shown->setActive(false);
    }
}

// The plate wins because it is the word's parent: switching it off hides both, while switching off
// the word alone would leave an empty dark plate on the panel.
platform::SceneObject* BattleFeedback::wordObject() const {
    if (platform::RectTransform* plate = refusalPlate.get()) {
        return &plate->object();
    }
    platform::Text* word = refusalWord.get();
    return word != nullptr ? &word->object() : nullptr;
}

// A side without an authored colour is drawn white. A negative index is covered by the same test,
// since the cast turns it into a huge value.
platform::Color BattleFeedback::side(ShipType type) const {
    const auto i = static_cast<std::size_t>(sideIndex(type));
    return i < sideColors.size() ? sideColors[i] : kWhite;
}

// Events go first, so a refusal raised this frame has set its timers before updateDrawing fades
// and shakes. The count is read once and the queue is emptied afterwards: an event raised while
// these are handled would be cleared without being seen, and a later reader in the frame finds
// nothing.
void BattleFeedback::onLateFrame() {
    const std::size_t n = BattleEvents::size();
    for (std::size_t i = 0; i < n; ++i) {
        handle(BattleEvents::at(i));
    }
    BattleEvents::clear();
    updateDrawing();
}

// Gives one event its sound and its effect. Where the gain depends on the side, the player's own
// actions are the louder ones: an arrival plays at 0.35 for the player and at 0.15 for the others.
void BattleFeedback::handle(const BattleEvent& e) {
    const bool player = e.side == ShipType::Player;
    switch (e.kind) {
    case BattleEventKind::LineLaid:
        cue(e.kind, player ? 0.8f : 0.3f, e.position);
        popCounter(e.ship, 6.0f);
        break;
    case BattleEventKind::LineRefused:
        cue(e.kind, 0.7f, e.position);
        // showWord stores the refusal in shownRefusal_, and updateDrawing keeps fading that word
        // once the drawing itself is gone, so both timers start full here.
        showWord(e.refusal, 1.0f);
        wordLeft_ = kWordSeconds;
        shakeLeft_ = kShakeSeconds;
        break;
    case BattleEventKind::LineCut:
        cue(e.kind, 0.8f, e.position);
        burst(e.position, kWhite, platform::Color(0.7f, 0.9f, 1.0f, 0.0f), 14, 3.5f, 0.35f, 0.4f);
        break;
    case BattleEventKind::EmptyCut:
        cue(e.kind, 0.45f, e.position);
        burst(e.position, platform::Color(0.85f, 0.85f, 0.85f, 0.6f),
              platform::Color(0.6f, 0.6f, 0.6f, 0.0f), 6, 1.2f, 0.18f, 0.35f);
        break;
    case BattleEventKind::Meeting:
        cue(e.kind, 0.4f, e.position);
        burst(e.position, platform::Color(1.0f, 1.0f, 0.85f, 1.0f),
              platform::Color(1.0f, 0.7f, 0.3f, 0.0f), 16, 4.0f, 0.42f, 0.5f);
        break;
    case BattleEventKind::Arrival:
        cue(e.kind, player ? 0.35f : 0.15f, e.position);
        popCounter(e.ship, 4.0f);
        break;
    case BattleEventKind::Hit: {
        const platform::Color c = side(e.side);
        cue(e.kind, player ? 0.7f : 0.45f, e.position);
        // Above the deck, where the hull does not hide it.
        burst(e.position + platform::Vec3(0.0f, 1.4f, 0.0f),
              platform::Color(0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 1.0f),
              platform::Color(c.r, c.g, c.b, 0.0f), 12, 3.5f, 0.38f, 0.45f);
        popCounter(e.ship, 6.0f);
        break;
    }
    case BattleEventKind::Capture:
        cue(e.kind, 0.9f, e.position);
        ring(e.position, side(e.side), 0.8f, 3.6f);
        popCounter(e.ship, 10.0f);
        break;
    case BattleEventKind::LevelUp:
        cue(e.kind, player ? 0.7f : 0.4f, e.position);
        ring(e.position, kGold, 0.6f, 2.4f);
        popCounter(e.ship, 10.0f);
        break;
    case BattleEventKind::Win:
    case BattleEventKind::Loss:
        // The end panels are the picture; the cue is the sound.
        cue(e.kind, 1.0f, platform::Vec3(0.0f));
        // Cancels the increment after the switch: the end of a battle counts in cued_ but leaves
        // shown_ at 0, as no effect is played here.
        shown_[index(e.kind)] -= 1;
        break;
    case BattleEventKind::Count:
        // Count is no event but the size of the counter arrays, so it must leave before it is used
        // as an index.
        return;
    }
    shown_[index(e.kind)] += 1;
}

void BattleFeedback::cue(BattleEventKind kind, float gain, platform::Vec3 at) {
    SoundBoard* b = board.get();
    if (b == nullptr) {
        return;
    }
    SoundCue c = SoundCue::Count;
    switch (kind) {
    case BattleEventKind::LineLaid:
        c = SoundCue::LineLaid;
        break;
    case BattleEventKind::LineRefused:
        c = SoundCue::LineRefused;
        break;
    case BattleEventKind::LineCut:
        c = SoundCue::LineCut;
        break;
    case BattleEventKind::EmptyCut:
        c = SoundCue::EmptyCut;
        break;
    case BattleEventKind::Meeting:
        c = SoundCue::Meeting;
        break;
    case BattleEventKind::Arrival:
        c = SoundCue::Arrival;
        break;
    case BattleEventKind::Hit:
        c = SoundCue::Hit;
        break;
    case BattleEventKind::Capture:
        c = SoundCue::Capture;
        break;
    case BattleEventKind::LevelUp:
        c = SoundCue::LevelUp;
        break;
    case BattleEventKind::Win:
        c = SoundCue::Win;
        break;
    case BattleEventKind::Loss:
        c = SoundCue::Loss;
        break;
    case BattleEventKind::Count:
        return;
    }
    // Heard from where it happened: left of the screen, left ear (gently).
    float pan = 0.0f;
    // Win and Loss have no place of their own (handle passes the origin), so they stay centred, as
    // does every cue without a main camera. Otherwise the viewport's middle, 0.5, gives pan 0, and
    // x = 0.75 gives 0.3. The screen edges give exactly 0.6 to either side, so the clamp only acts
    // on places outside the view.
    if (kind != BattleEventKind::Win && kind != BattleEventKind::Loss) {
        if (platform::Camera* cam = platform::Camera::main()) {
            pan = std::clamp((cam->worldToViewportPoint(at).x - 0.5f) * 1.2f, -0.6f, 0.6f);
        }
    }
    // Counts only the cues the board reports as played, so cued_ can stay behind the number of
    // events.
    if (b->play(c, gain, pan)) {
        cued_[index(kind)] += 1;
    }
}

void BattleFeedback::burst(platform::Vec3 at, platform::Color color, platform::Color endColor,
                           int count, float speed, float size, float duration) {
    if (bursts.empty()) {
        return;
    }
    // The effects are taken in rotation: with three of them, the fourth burst reuses the first.
    // The index moves on even past an empty reference, so a missing effect costs one burst and
    // does not block the rotation.
    platform::ParticleEffect* fx = bursts[nextBurst_ % bursts.size()].get();
    nextBurst_ += 1;
    if (fx == nullptr) {
        return;
    }
    // Every setting is written on each use, because the same effect serves a cut, a meeting or a
    // hit in turn and would otherwise keep the look of its last one.
    fx->color = color;
    fx->endColor = endColor;
    fx->count = count;
    fx->speed = speed;
    fx->size = size;
    fx->duration = duration;
    // The effect draws half a unit above its object.
    fx->transform().setPosition(at - platform::Vec3(0.0f, 0.3f, 0.0f));
    fx->play();
}

void BattleFeedback::ring(platform::Vec3 at, platform::Color color, float from, float to) {
    if (rings.empty()) {
        return;
    }
    RingEffect* r = rings[nextRing_ % rings.size()].get();
    nextRing_ += 1;
    if (r != nullptr) {
        r->play(at, color, from, to);
    }
}

void BattleFeedback::popCounter(std::int32_t ship, float strength) {
    // An event without a ship carries -1, and a ship number may lie beyond the registered
    // counters; both give no pop.
    if (ship < 0 || static_cast<std::size_t>(ship) >= StreamData::shipCounters->size()) {
        return;
    }
    if (ShipCounter* c = (*StreamData::shipCounters)[static_cast<std::size_t>(ship)].get()) {
        if (auto* f = c->object().getComponent<CounterFeedback>()) {
            f->pop(strength);
        }
    }
}

// Shows the word at the given alpha, or hides it for None or zero alpha. Hiding leaves
// shownRefusal_ as it was, which is still the text in the label, so the same refusal can return
// without setting the text again.
void BattleFeedback::showWord(LineRefusal refusal, float alpha) {
    platform::Text* word = refusalWord.get();
    platform::SceneObject* shown = wordObject();
    if (word == nullptr || shown == nullptr) {
        return;
    }
    if (refusal == LineRefusal::None || alpha <= 0.0f) {
        if (shown->activeSelf()) {
            shown->setActive(false);
        }
        return;
    }
    if (refusal != shownRefusal_) {
        shownRefusal_ = refusal;
        word->setText(refusalText(refusal));
    }
    word->setColor(platform::Color(1.0f, 0.66f, 0.6f, alpha));
    if (platform::RectTransform* plate = refusalPlate.get()) {
        if (auto* image = plate->object().getComponent<platform::Graphic>()) {
            // The plate fades with the word but stays more transparent: at alpha 0.5 it has 0.4.
            image->setColor(platform::Color(0.04f, 0.07f, 0.16f, 0.8f * alpha));
        }
    }
    if (!shown->activeSelf()) {
        shown->setActive(true);
    }
}

void BattleFeedback::updateDrawing() {
    GameCore* c = core.get();
    if (c == nullptr) {
        return;
    }
    // Unscaled time, so the word fades and the shake ends even while game time is slowed or
    // stopped.
    const float dt = world().time().unscaledDelta();
    // While drawing: a red preview says why, and shakes when it turns red.
    LineRefusal now = LineRefusal::None;
    if (c->lineStart && c->showLine && !c->canMakeLine) {
        now = c->RefusalFor(c->startShip, c->endShip);
    }
    // Shakes only when the reason changes: resting on a blocked target shakes once, while going
    // from Blocked to AlreadyLinked, or through a valid target and back, shakes again.
    if (now != drawingRefusal_ && now != LineRefusal::None) {
        shakeLeft_ = kShakeSeconds;
    }
    drawingRefusal_ = now;
    if (now != LineRefusal::None) {
        // Held full while the preview is refused, so the fade starts only when the refusal ends.
        wordLeft_ = kWordSeconds;
        showWord(now, 1.0f);
    } else if (wordLeft_ > 0.0f) {
        // The last step reaches exactly zero, and showWord then hides the word in the same call.
        wordLeft_ = std::max(0.0f, wordLeft_ - dt);
        showWord(shownRefusal_, wordLeft_ / kWordSeconds);
    } else {
        showWord(LineRefusal::None, 0.0f);
    }
    platform::SceneObject* shown = wordObject();
    const input::ScreenInputs* si = c->screenInputs.get();
    // Tested after showWord, so the word is placed in the very frame it appears.
    if (shown != nullptr && shown->activeSelf() && si != nullptr && panel) {
        const platform::Vec3 finger = si->_dragingData.point();
        const auto& screen = world().screen();
        const platform::Vec2 size = panel->size();
        // Converts screen pixels to panel units: a panel 1080 wide on a screen of 540 pixels gives
        // 2, so a finger at x = 100 puts the word at 200. The lift is added before scaling and so
        // stays in screen pixels. A screen size of zero falls back to 1 instead of dividing by it.
        const float sx = screen.width > 0 ? size.x / static_cast<float>(screen.width) : 1.0f;
        const float sy = screen.height > 0 ? size.y / static_cast<float>(screen.height) : 1.0f;
        platform::RectTransform::ensure(*shown).setAnchoredPosition(
            platform::Vec2(finger.x * sx, (finger.y + kWordLift) * sy));
    }
    // The shake: a quick sideways wobble of the preview, dying away.
    if (shakeLeft_ > 0.0f) {
        // Runs down even while the preview is hidden, so an old shake does not wait for the next
        // drawing.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        platform::SceneObject* preview = c->line.get();
        if (preview != nullptr && preview->activeInHierarchy()) {
            const float k = shakeLeft_ / kShakeSeconds;
            // About eleven swings a second, so roughly four in the whole shake. Strength and sine
            // both reach zero with the timer, so it ends without a jump.
            const float wobble = 0.35f * k * std::sin(shakeLeft_ * 70.0f);
            platform::Transform& t = preview->transform();
            t.setPosition(t.position() + t.right() * wobble);
        }
    }
    // A swipe's trail is faint until it cuts a line.
    if (platform::TrailRenderer* trail = c->cutRenderer.get()) {
        // The colour is written only when this changes. A swipe that ends without a cut also makes
        // it false, which brings the bright colour back.
        const bool dim = trail->emitting && !c->swipeHasCut();
        if (dim != trailDim_) {
            trailDim_ = dim;
            trail->startColor = dim ? platform::Color(0.85f, 0.9f, 1.0f, 0.45f)
                                    : platform::Color(1.0f, 1.0f, 1.0f, 0.95f);
        }
    }
}
