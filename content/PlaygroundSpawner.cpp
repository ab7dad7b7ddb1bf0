// Placing a buoy.
#include "content/PlaygroundSpawner.h"

#include "engine/Randoms.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

#include <numeric>

namespace content {

// Copies the buoy template to the next spot of a shuffled round of indexes, refilling the round
// once it is used up (six spots last six calls), then numbers the copy and recolours it.
void PlaygroundSpawner::Spawn() {
    const platform::SceneObject* source = buoy.get();
    if (source == nullptr || spots.empty()) {
        return;
    }
    // Every spot once before any spot again.
    if (order_.empty()) {
        std::vector<int> all(spots.size());
        std::iota(all.begin(), all.end(), 0);
        order_ = engine::Randoms::GetRandomsNotRepeated(all, static_cast<int>(all.size()));
    }
    const int spot = order_.back();
    order_.pop_back();
    auto& copy =
        world().instantiate(*source, spots[static_cast<std::size_t>(spot)], platform::kIdentity);
    copy.setName("Buoy " + std::to_string(++spawned_));
    if (!colours.empty()) {
        // Mostly the first colour, now and then the others.
        const int pick = engine::Randoms::CustomRandom(
            {engine::DataRandom(0, 60), engine::DataRandom(1, 25), engine::DataRandom(2, 15)});
        // The remainder keeps the index in range for shorter lists: with two colours a pick of 2
        // becomes 2 % 2 = 0, the first colour.
        const auto index = static_cast<std::size_t>(pick) % colours.size();
        if (auto* mesh = copy.getComponentInChildren<platform::MeshRenderer>()) {
            mesh->setColor(colours[index]);
        }
    }
}

} // namespace content
