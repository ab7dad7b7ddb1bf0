// Showing, gliding and retiring the first level's hint.
#include "game/FirstLineHint.h"

#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

void FirstLineHint::onCreate() {
    // showing_ already starts false, but this also switches off a hand or caption that was
    // authored active.
    show(false);
}

void FirstLineHint::show(bool on) {
    showing_ = on;
    for (platform::SceneObject* o : {hand.get(), caption.get()}) {
        if (o != nullptr && o->activeSelf() != on) {
            o->setActive(on);
        }
    }
}

void FirstLineHint::onLateFrame() {
    // While suppressed, read_ stays false, so the stored answer is still fetched if the
    // suppression is lifted later.
    if (!read_ && !suppressed.in(world())) {
        // Asked once, and only where a hint could show.
        read_ = true;
        done_ = platform::PreferenceStore::shared().has(kDoneKey);
    }
    if (done_ || suppressed.in(world())) {
        if (showing_) {
            show(false);
        }
        return;
    }
    const GameData* data = gameData.get();
    const bool firstLevel = data != nullptr && data->playerLevel() <= 1;
    // The player's ship and the first gray ship of this level.
    const ShipID* from = nullptr;
    const ShipID* to = nullptr;
    bool laid = false;
    for (const auto& ref : *StreamData::shipIDs) {
        const ShipID* s = ref.get();
        if (s == nullptr) {
            continue;
        }
        if (s->currType == ShipType::Player) {
            // A line from any of the player's ships counts, not only from the one the hand starts
            // at, so the loop runs through the whole list.
            laid = laid || !s->lines.empty();
            from = from == nullptr ? s : from;
        } else if (s->currType == ShipType::Gray && to == nullptr) {
            to = s;
        }
    }
    // This comes before the level test, so a line laid on a later level retires the hint too.
    // done_ is set before storing, so a failed write still keeps the hint away for as long as this
    // object lives.
    if (laid) {
        done_ = true;
        show(false);
        if (auto stored = platform::PreferenceStore::shared().set(kDoneKey, "1"); !stored) {
            platform::Log::warning("hint: {}", stored.error());
        }
        return;
    }
    const bool wanted = firstLevel && GameManager::isPlaying() && from != nullptr && to != nullptr;
    if (wanted != showing_) {
        show(wanted);
    }
    if (!wanted) {
        return;
    }
    platform::Camera* cam = platform::Camera::main();
    platform::RectTransform* p = panel.get();
    platform::SceneObject* h = hand.get();
    if (cam == nullptr || p == nullptr || h == nullptr) {
        return;
    }
    // Real time: the hint moves while the battle is paused too.
    phase_ = std::fmod(phase_ + world().time().unscaledDelta() / glideSeconds, 1.3f);
    // The phase runs to 1.3 but the glide ends at 1, so the hand rests on the gray ship for the
    // remainder: with glideSeconds at 1.6, about 0.48 seconds.
    const float k = std::min(phase_, 1.0f);
    // Slow at both ends: k of 0.25 gives about 0.16, and 0.5 gives 0.5.
    const float ease = k * k * (3.0f - 2.0f * k);
    const platform::Vec3 a = cam->worldToViewportPoint(from->transform().position());
    const platform::Vec3 b = cam->worldToViewportPoint(to->transform().position());
    const platform::Vec2 size = p->size();
    // Viewport points run from 0 to 1 across the view, so the panel's size turns them into panel
    // units: x of 0.4 on a panel 1000 wide is 400.
    const platform::Vec2 at((a.x + (b.x - a.x) * ease) * size.x,
                            (a.y + (b.y - a.y) * ease) * size.y);
    platform::RectTransform::ensure(*h).setAnchoredPosition(at);
}
