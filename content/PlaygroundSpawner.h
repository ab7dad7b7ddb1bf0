// Places a copy of the buoy template at one of a few spots on the water, in a
// colour drawn by weight. Called by the playground's timed actions: the first
// buoy at creation, then each buoy's own timer calls for the next one.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"

#include <vector>

namespace content {

class PlaygroundSpawner : public platform::Behaviour {
    PLATFORM_COMPONENT(PlaygroundSpawner)
public:
    platform::Ref<platform::SceneObject> buoy;
    std::vector<platform::Vec3> spots;
    // Buoy colours; the weighted draw picks one by index.
    std::vector<platform::Color> colours;

    int spawned() const { return spawned_; }

    void Spawn();

private:
    int spawned_ = 0;
    std::vector<int> order_;
};

} // namespace content
