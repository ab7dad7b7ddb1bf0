// The registry of asset slots. It is a function-local static, made before the
// first slot registers, so it outlives every slot at exit.
#include "data/AssetLoader.h"

#include "data/IResetData.h"

#include <algorithm>

namespace data {

AssetLoader::Slot::Slot() {
    slots().push_back(this);
}

AssetLoader::Slot::~Slot() {
    auto& all = slots();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<AssetLoader::Slot*>& AssetLoader::slots() {
    static std::vector<Slot*> all;
    return all;
}

void AssetLoader::unloadAll() {
    // A snapshot: dropping an asset may end a slot that it held.
    std::vector<Slot*> all = slots();
    for (Slot* slot : all) {
        slot->unload();
    }
}

void AssetLoader::resetLoadedData() {
    std::vector<Slot*> all = slots();
    for (Slot* slot : all) {
        if (IResetData* asset = slot->resettable()) {
            asset->ResetData();
        }
    }
}

std::size_t AssetLoader::loadedCount() {
    return static_cast<std::size_t>(
        std::count_if(slots().begin(), slots().end(), [](const Slot* s) { return s->loaded(); }));
}

} // namespace data
