// A ship's count, level, model, line upkeep, boat waves and arrivals.
#include "game/ShipID.h"

#include "game/BattleEvents.h"
#include "game/BoatID.h"
#include "game/GameManager.h"
#include "game/LineID.h"
#include "game/PoolManager.h"
#include "game/StreamData.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"

#include <cassert>

namespace {
// Keeps a ship's boat count and derives its level, line limit, model and spawn rate from it. In
// onFrame the count grows, lines are pruned and waves are started; onLateFrame then lets each
// waiting wave send pooled boats, one line at a time. ReceiveBoat changes count and side on
// arrival, and the next onFrame brings level and model into step. SetModel compares the current
// level and side with the old ones to decide which effects and events fire. The model table from
// onCreate must exist before onEnable picks a model.
const platform::Tag kBoatTag("Boat");
} // namespace

namespace {

// The effect objects hold their particle effect on themselves or below.
void playEffect(platform::SceneObject* holder) {
    if (holder == nullptr) {
        return;
    }
    if (auto* effect = holder->getComponentInChildren<platform::ParticleEffect>(true)) {
        effect->play();
    }
}

void triggerDamage(platform::SceneObject& model) {
    if (auto* animator = model.getComponentInChildren<platform::Animator>()) {
        animator->setTrigger("Damage");
    }
}

} // namespace

// The period shrinks from 1 second when empty to 0.3 when full, is a fifth longer for sides other
// than Player, and scales with the number of lines. Count 32 of 64 gives t = 0.5 and base 0.65; a
// Red ship with two lines gets 0.65 * 1.2 * 2 = 1.56.
float ShipID::spawnPeriodFor(std::int32_t count, std::int32_t maxCount, ShipType side,
                             std::size_t lineCount) {
    // A ship authored with no room counts as full rather than dividing by zero.
    const float t =
        maxCount > 0
            ? platform::math::clamp01(static_cast<float>(count) / static_cast<float>(maxCount))
            : 1.0f;
    float base = platform::math::lerp(1.0f, 0.3f, t);
    if (side != ShipType::Player) {
        base *= 1.2f;
    }
    return base * static_cast<float>(lineCount);
}

void ShipID::onCreate() {
    shipsGO[sideIndex(ShipType::Player)] = playerShips;
    shipsGO[sideIndex(ShipType::Red)] = redShips;
    shipsGO[sideIndex(ShipType::Gray)] = grayShips;
    lines.clear();
    // Enough for the waves that overlap at the shortest period; grows if ever needed.
    waves_.reserve(8);
}

void ShipID::onEnable() {
    currDelta = 0.0f;
    count = startCount;
    currType = startType;
    oldType = startType;
    SetLevel();
    // With both old values equal to the current ones, SetModel only switches the model: enabling a
    // ship plays no effect and raises no LevelUp, even when startCount already means level 1 or 2.
    oldLevel = currLevel;
    SetModel();
    DestroyAllLines();
}

void ShipID::onDisable() {
    waves_.clear();
}

void ShipID::onFrame() {
    const float dt = world().time().delta();

    // Growth: only an idle ship of a playing side grows, one boat per frame at most.
    if (currType != ShipType::Gray && lines.empty()) {
        currDelta += incomePerLevel * dt;
    }
    if (currDelta >= 1.0f) {
        count += 1;
        // The part above 1 is dropped, not carried over, so a long frame still yields a single
        // boat.
        currDelta = 0.0f;
    }
    // Arrivals add to the count without a check, so it can exceed maxCount until this clamp, which
    // has to come before the level is derived.
    if (count > maxCount) {
        count = maxCount;
    }

    SetLevel();
    if (currLevel != oldLevel || currType != oldType) {
        SetModel();
    }

    // Line upkeep: cut lines go, and a fallen level drops the newest lines.
    std::size_t i = 0;
    while (i < lines.size()) {
        LineID* line = lines[i].get();
        if (line == nullptr || line->needCut) {
            // The index stays put after a removal because the next line slides into this position.
            DestroyLine(i);
        } else {
            ++i;
        }
        while (lines.size() > static_cast<std::size_t>(maxLines < 0 ? 0 : maxLines)) {
            DestroyLine(lines.size() - 1);
        }
    }

    // Growth, model and line upkeep above also run outside play; just the wave schedule stops, and
    // spawnTime keeps its value until it resumes.
    if (lines.empty() || !GameManager::isPlaying()) {
        return;
    }

    spawnPeriod = spawnPeriodFor(count, maxCount, currType, lines.size());
    // A new wave is due after three quarters of the period, while one wave's pauses can each last
    // up to half of it, so waves of a ship with several lines may overlap.
    if (spawnTime > 0.75f * spawnPeriod) {
        StartWave();
        spawnTime = 0.0f;
    } else {
        spawnTime += dt;
    }
}

void ShipID::onLateFrame() {
    if (waves_.empty()) {
        return;
    }
    const long long frame = world().time().frameCount();
    const double now = world().time().time();
    std::size_t w = 0;
    while (w < waves_.size()) {
        Wave& wave = waves_[w];
        // Same clock rule as a routine's wait in game seconds.
        const bool ready = wave.waitFrame < frame && now - wave.waitFrom + 1e-9 >= wave.waitSeconds;
        if (!ready) {
            ++w;
            continue;
        }
        // A ship dropped from the registry belongs to a level being replaced
        // (its copy leaves at the end of the frame): it sends nothing into the new one.
        if (wave.next < lines.size() && StreamData::ship(index) == this) {
            LineID* line = lines[wave.next].get();
            if (line != nullptr) {
                assert(PoolManager::SI && "ShipID: the scene needs a PoolManager for the boats");
                platform::SceneObject& boat =
                    (*PoolManager::SI)
                        ->SpawnPool(line->type, transform().position(), platform::kIdentity);
                if (auto* b = boat.getComponent<BoatID>()) {
                    b->needPos = line->endPos;
                    b->type = line->type;
                    b->spawnFrom = index;
                    b->spawnTo = line->endShip;
                }
            }
        }
        // The wave moves on even when nothing was sent, so an empty entry or a ship out of the
        // registry cannot hold it up.
        wave.next += 1;
        if (WaitNext(wave)) {
            ++w;
        } else {
            // An ordered erase keeps the remaining waves in start order, on which the sequence of
            // random draws depends; w already points at the next wave.
            waves_.erase(waves_.begin() + static_cast<std::ptrdiff_t>(w));
        }
    }
}

void ShipID::StartWave() {
    Wave wave;
    if (WaitNext(wave)) {
        waves_.push_back(wave);
    }
}

// The end test comes before the draw, so a finished wave consumes no random number. It reads the
// current line list, so a wave also ends early when lines have been removed.
bool ShipID::WaitNext(Wave& wave) {
    if (wave.next >= lines.size()) {
        return false;
    }
    wave.waitSeconds = platform::Random::shared().range(0.0f, spawnPeriod * 0.5f);
    wave.waitFrom = world().time().time();
    wave.waitFrame = world().time().frameCount();
    return true;
}

void ShipID::onSensorEnter(platform::Collider& other) {
    ReceiveBoat(other.object());
}

void ShipID::ReceiveBoat(platform::SceneObject& other) {
    if (!other.compareTag(kBoatTag)) {
        return;
    }
    BoatID* boat = other.getComponent<BoatID>();
    // Boats leave from the ship's own position, so a ship must ignore those it sent, as well as
    // boats passing through on their way to another ship.
    if (boat == nullptr || boat->spawnFrom == index || boat->spawnTo != index) {
        return;
    }
    BattleEvent e;
    e.side = boat->type;
    e.ship = index;
    e.position = transform().position();
    if (boat->type == currType) {
        count += 1;
        e.kind = BattleEventKind::Arrival;
    } else if (count <= 0) {
        // Reaching zero does not change the side; the next hostile boat does. Without growth, a
        // count of 2 falls to 1, then 0, and the third boat captures the ship and becomes its
        // first.
        currType = boat->type;
        count += 1;
        DestroyAllLines();
        e.kind = BattleEventKind::Capture;
    } else {
        count -= 1;
        e.kind = BattleEventKind::Hit;
    }
    // Deactivating the boat returns it to the pool.
    other.setActive(false);
    BattleEvents::raise(e);
}

void ShipID::SetLevel() {
    currLevel = levelForCount(count);
    maxLines = currLevel + 1;
}

void ShipID::SetModel() {
    const bool levelChanged = currLevel != oldLevel;
    const bool sideChanged = currType != oldType;
    const auto side = static_cast<std::size_t>(sideIndex(currType));
    if (levelChanged && side < explosionGO.size()) {
        playEffect(explosionGO[side].get());
    }
    if (sideChanged && side < poofGO.size()) {
        playEffect(poofGO[side].get());
    }
    platform::SceneObject* active = nullptr;
    for (std::size_t s = 0; s < shipsGO.size(); ++s) {
        for (std::size_t k = 0; k < shipsGO[s].size(); ++k) {
            platform::SceneObject* model = shipsGO[s][k].get();
            if (model == nullptr) {
                continue;
            }
            if (s == side && static_cast<std::int32_t>(k) == currLevel) {
                model->setActive(true);
                active = model;
            } else if (model->activeInHierarchy()) {
                model->setActive(false);
            }
        }
    }
    if ((levelChanged || sideChanged) && active != nullptr) {
        triggerDamage(*active);
    }
    // A falling level plays the explosion effect too, but only a rise raises the event.
    if (currLevel > oldLevel) {
        BattleEvent e;
        e.kind = BattleEventKind::LevelUp;
        e.side = currType;
        e.ship = index;
        e.position = transform().position();
        BattleEvents::raise(e);
    }
    // Updated last, since the comparisons above need the previous values.
    oldLevel = currLevel;
    oldType = currType;
}

void ShipID::DestroyLine(std::size_t position) {
    if (LineID* line = lines[position].get()) {
        world().destroy(&line->object());
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(position));
}

void ShipID::DestroyAllLines() {
    // Removing from the back means no remaining entry has to shift.
    while (!lines.empty()) {
        DestroyLine(lines.size() - 1);
    }
}
