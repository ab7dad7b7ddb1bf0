// Journal of stand-in SDK calls, mirrored to the log.
#include "platform/services/ServiceJournal.h"

#include "platform/core/Log.h"

namespace platform {

// Appends each SDK call to a single list in arrival order, logs its line as it is stored, and
// answers the queries by scanning that list.
void ServiceJournal::record(std::string_view sdk, std::string text) {
    Entry entry{std::string(sdk), std::move(text)};
    // Logged before the move below, which leaves entry's strings unspecified.
    Log::info("{}", entry.line());
    entries_.push_back(std::move(entry));
}

std::vector<std::string> ServiceJournal::lines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) {
        out.push_back(e.line());
    }
    return out;
}

std::vector<std::string> ServiceJournal::lines(std::string_view sdk) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.sdk == sdk) {
            out.push_back(e.line());
        }
    }
    return out;
}

std::size_t ServiceJournal::count(std::string_view line) const {
    std::size_t n = 0;
    // "ads: load banner bottom" has 3 + 2 + 18 = 23 characters. The size is compared first, so the
    // substr offsets stay within the line.
    for (const auto& e : entries_) {
        // Compare without building the line: "<sdk>: <text>".
        if (line.size() == e.sdk.size() + 2 + e.text.size() &&
            line.substr(0, e.sdk.size()) == e.sdk && line.substr(e.sdk.size(), 2) == ": " &&
            line.substr(e.sdk.size() + 2) == e.text) {
            ++n;
        }
    }
    return n;
}

} // namespace platform
