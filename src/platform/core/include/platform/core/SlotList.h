// The registration list systems keep of their live components (the renderer's
// mesh renderers, trails and effects; the UI's canvases, raycasters and event
// systems): add and remove in constant time by the slot each item carries, the
// order of adding kept. A removal leaves a hole that the next items() closes,
// or the removal itself once holes outnumber the items, so thousands of small objects
// leaving in one frame cost one pass and a list nobody reads (headless) stays
// bounded. Allocates only when the list grows past its largest size.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

template <class T> class SlotList;

// The slot an item keeps for the one list it is in; a copy starts outside any list.
class Slotted {
public:
    Slotted() = default;
    Slotted(const Slotted&) {}
    Slotted& operator=(const Slotted&) { return *this; }
    bool listed() const { return slot_ >= 0; }

private:
    template <class T> friend class SlotList;
    int slot_ = -1;
};

template <class T> class SlotList {
public:
    // Adds the item at the end (nothing when it is in already).
    void add(T& item) {
        Slotted& s = item;
        if (s.slot_ >= 0) {
            return;
        }
        s.slot_ = static_cast<int>(items_.size());
        items_.push_back(&item);
    }
    // Takes the item out (nothing when it is not in).
    void remove(T& item) {
        Slotted& s = item;
        const int slot = s.slot_;
        if (slot < 0 || slot >= static_cast<int>(items_.size()) ||
            items_[static_cast<std::size_t>(slot)] != &item) {
            return;
        }
        items_[static_cast<std::size_t>(slot)] = nullptr;
        s.slot_ = -1;
        if (++holes_ * 2 > items_.size()) {
            compact();
        }
    }
    // The items in the order they were added.
    const std::vector<T*>& items() const {
        if (holes_ > 0) {
            compact();
        }
        return items_;
    }
    bool contains(const T& item) const {
        const Slotted& s = item;
        return s.slot_ >= 0 && s.slot_ < static_cast<int>(items_.size()) &&
               items_[static_cast<std::size_t>(s.slot_)] == &item;
    }

private:
    void compact() const {
        std::size_t kept = 0;
        for (T* item : items_) {
            if (item != nullptr) {
                static_cast<Slotted&>(*item).slot_ = static_cast<int>(kept);
                items_[kept++] = item;
            }
        }
        items_.resize(kept);
        holes_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable std::size_t holes_ = 0;
};

} // namespace platform
