// The record of every call the stand-in SDKs receive, in order across all
// three, so tests can read what the game asked of the outside services.
// Each entry is also written as one information-level log line
// "<sdk>: <operation and arguments>", e.g. "ads: load banner bottom".
#pragma once

#include <cstddef>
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

    // Stores the entry and logs it. Secrets never reach here: callers pass a
    // description ("app key given"), not the value.
    void record(std::string_view sdk, std::string text);

    const std::vector<Entry>& entries() const { return entries_; }
    // Full lines ("ads: load interstitial"), optionally of one SDK only.
    std::vector<std::string> lines() const;
    std::vector<std::string> lines(std::string_view sdk) const;
    // How many entries read exactly this full line.
    std::size_t count(std::string_view line) const;
    bool contains(std::string_view line) const { return count(line) > 0; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

} // namespace platform
