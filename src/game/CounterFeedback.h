// What a ship's badge shows beside its numbers: a springy pop when the count
// changes (bigger for a hit or a level rise, which the battle feedback asks
// for), and an arrow while the ship feeds lines, when its count stands still
// by the rule. It reads the ship and writes only the badge.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>

class ShipCounter;
class UIBlob;
namespace platform {
class SceneObject;
}

class CounterFeedback : public platform::Behaviour {
    PLATFORM_COMPONENT(CounterFeedback)
public:
    // --- authored ---
    platform::Ref<ShipCounter> counter;
    platform::Ref<UIBlob> blob;
    // Shown while the ship has lines and so does not grow.
    platform::Ref<platform::SceneObject> feedingArrow;
    // The kick of the badge's spring when the count changes by itself.
    float countKick = 2.5f;

    // Kicks the badge's spring (a stronger kick wins over a weaker one in flight).
    void pop(float strength);
    int pops() const { return pops_; }
    bool feeding() const { return feeding_; }

    void onEnable() override;
    // After the counter has drawn the ship's state of this frame.
    void onLateFrame() override;

private:
    std::int32_t lastCount_ = -1;
    bool feeding_ = false;
    int pops_ = 0;
};
