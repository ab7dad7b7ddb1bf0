// Journal of stand-in SDK calls, mirrored to the log: a fixed ring of entries
// whose strings are reused as the ring turns over.
#include "platform/services/ServiceJournal.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace platform {

ServiceJournal::ServiceJournal(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)) {}

void ServiceJournal::record(std::string_view sdk, std::string text) {
    Log::info("{}: {}", sdk, text);
    ++total_;
    if (ring_.size() < capacity_) {
        ring_.push_back(Entry{std::string(sdk), std::move(text)});
        return;
    }
    // Full: the oldest entry's room takes the new one.
    Entry& oldest = ring_[first_];
    oldest.sdk.assign(sdk);
    oldest.text = std::move(text);
    first_ = (first_ + 1) % capacity_;
}

const ServiceJournal::Entry& ServiceJournal::at(std::size_t i) const {
    return ring_[(first_ + i) % ring_.size()];
}

std::vector<ServiceJournal::Entry> ServiceJournal::entries() const {
    std::vector<Entry> out;
    out.reserve(ring_.size());
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        out.push_back(at(i));
    }
    return out;
}

std::vector<std::string> ServiceJournal::lines() const {
    std::vector<std::string> out;
    out.reserve(ring_.size());
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        out.push_back(at(i).line());
    }
    return out;
}

std::vector<std::string> ServiceJournal::lines(std::string_view sdk) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        if (at(i).sdk == sdk) {
            out.push_back(at(i).line());
        }
    }
    return out;
}

std::size_t ServiceJournal::count(std::string_view line) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        const Entry& e = at(i);
        // Compare without building the line: "<sdk>: <text>".
        if (line.size() == e.sdk.size() + 2 + e.text.size() &&
            line.substr(0, e.sdk.size()) == e.sdk && line.substr(e.sdk.size(), 2) == ": " &&
            line.substr(e.sdk.size() + 2) == e.text) {
            ++n;
        }
    }
    return n;
}

void ServiceJournal::clear() {
    ring_.clear();
    first_ = 0;
    total_ = 0;
}

} // namespace platform
