// Reacts once to something with a given tag touching its object: invokes an
// authored event list, then destroys its own object (at the end of the frame).
// Set to Collision it listens to solid contacts only; set to Trigger, to
// colliders entering a trigger volume only. The object needs a collider.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

#include <cstdint>
#include <string>

namespace lib {

class DetectCollider : public platform::Behaviour {
    PLATFORM_COMPONENT(DetectCollider)
public:
    enum class DetectType : std::int32_t { Collision = 0, Trigger = 1 };

    // --- authored ---
    DetectType _detectType = DetectType::Collision;
    // Compared exactly, case included.
    std::string _tag;
    platform::EventList _onDetect;

    // A solid contact began (Collision only).
    void onContactEnter(const platform::Collision& collision) override;
    // A collider entered a trigger volume (Trigger only).
    void onSensorEnter(platform::Collider& other) override;

private:
    void Detect(const platform::SceneObject& other);
};

} // namespace lib
