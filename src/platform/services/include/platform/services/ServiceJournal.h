// The record of the calls the stand-in SDKs receive, in order across all three,
// so tests can read what the game asked of the outside services.
// Each entry is also written as one information-level log line
// "<sdk>: <operation and arguments>", e.g. "ads: load banner bottom".
// The journal keeps the last entries only (a ring, kDefaultCapacity unless told
// otherwise) and counts every entry ever recorded, so a long session's memory
// stays flat; the log has every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ServiceJournal {
public:
    struct Entry {
        // "social", "ads" or "analytics".
        std::string sdk;
        // The operation and its arguments, without the SDK prefix.
        std::string text;

        std::string line() const { return sdk + ": " + text; }
    };

    // A few calls per level: hundreds of levels before an entry is dropped.
    static constexpr std::size_t kDefaultCapacity = 1024;

    explicit ServiceJournal(std::size_t capacity = kDefaultCapacity);

    // Stores the entry (dropping the oldest when full) and logs it. Secrets never
    // reach here: callers pass a description ("app key given"), not the value.
    void record(std::string_view sdk, std::string text);

    // The kept entries, oldest first.
    std::vector<Entry> entries() const;
    // Full lines ("ads: load interstitial") of the kept entries, optionally of one SDK only.
    std::vector<std::string> lines() const;
    std::vector<std::string> lines(std::string_view sdk) const;
    // How many kept entries read exactly this full line.
    std::size_t count(std::string_view line) const;
    bool contains(std::string_view line) const { return count(line) > 0; }
    bool empty() const { return ring_.empty(); }
    // Kept entries, at most capacity().
    std::size_t size() const { return ring_.size(); }
    std::size_t capacity() const { return capacity_; }
    // Every entry recorded since the journal was made or cleared, kept or dropped.
    std::uint64_t total() const { return total_; }
    void clear();

private:
    // The i-th kept entry, oldest first.
    const Entry& at(std::size_t i) const;

    // Grows to capacity_, then turns over in place.
    std::vector<Entry> ring_;
    std::size_t capacity_;
    std::size_t first_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace platform
