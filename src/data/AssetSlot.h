// One authored data asset of the process. The author function makes the asset
// with its authored values; the first use() (a scene being built that
// references it) makes it and runs its load hook, once per process. Later
// uses answer the same asset until AssetLoader::unloadAll().
//
//   data::AssetSlot<GameData> slot{[] { return std::make_shared<GameData>(...); }};
//   std::shared_ptr<GameData> data = slot.use(); // reads the progress file once
#pragma once

#include "data/AssetLoader.h"
#include "data/IAwaka.h"
#include "data/IResetData.h"

#include <cassert>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace data {

template <class T> class AssetSlot final : public AssetLoader::Slot {
public:
    using Author = std::function<std::shared_ptr<T>()>;

    explicit AssetSlot(Author author) : author_(std::move(author)) {
        assert(author_ && "AssetSlot: give it the function that makes the authored asset");
    }

    // The asset, loaded on first use. Assets with a load hook (IAwaka) have it
    // run right after they are made; the asset is in the slot already, so a
    // hook that uses its own slot gets itself.
    const std::shared_ptr<T>& use() {
        if (!asset_) {
            asset_ = author_();
            assert(asset_ && "AssetSlot: the author function answered no asset");
            if constexpr (std::derived_from<T, IAwaka>) {
                std::shared_ptr<T> loading = asset_;
                loading->Awake();
            }
        }
        return asset_;
    }

    bool loaded() const override { return asset_ != nullptr; }
    void unload() override { asset_.reset(); }
    IResetData* resettable() const override {
        if constexpr (std::derived_from<T, IResetData>) {
            return asset_.get();
        } else {
            return nullptr;
        }
    }

private:
    Author author_;
    std::shared_ptr<T> asset_;
};

} // namespace data
