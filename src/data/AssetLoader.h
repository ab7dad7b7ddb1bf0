// Keeps track of the data assets loaded in this process (each held by an
// AssetSlot), so that a new run in the same process (a test, a benchmark
// iteration, the program's run) can start from unloaded assets, and so that
// every loaded asset can be put back to its defaults at once.
#pragma once

#include <cstddef>
#include <vector>

namespace data {

class IResetData;

class AssetLoader {
public:
    // The part of an AssetSlot the loader sees. Slots register themselves for
    // their whole life.
    class Slot {
    public:
        virtual ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

        virtual bool loaded() const = 0;
        virtual void unload() = 0;
        // The loaded asset when it can reset its data, else none.
        virtual IResetData* resettable() const = 0;

    protected:
        Slot();
    };

    AssetLoader() = delete;

    // Drops every loaded asset: the next use makes it from its authored values
    // and runs its load hook again, as a new process would. Holders of the old
    // asset keep it alive, apart from the new one.
    static void unloadAll();
    // ResetData of every loaded asset that has it, in the order the slots were made.
    static void resetLoadedData();
    static std::size_t loadedCount();

private:
    static std::vector<Slot*>& slots();
};

} // namespace data
