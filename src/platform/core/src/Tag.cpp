// The table of tag names. It only grows (a game has a handful of tags); a lock
// keeps it whole when two threads run worlds of their own.
#include "platform/core/Tag.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

struct TagTable {
    // A deque keeps the names in place as it grows, so the map's keys stay valid.
    std::deque<std::string> names{"Untagged"};
    std::unordered_map<std::string_view, std::uint32_t> ids{{names.front(), 0}};
    std::mutex lock;
};

TagTable& table() {
    static TagTable t;
    return t;
}

} // namespace

Tag::Tag(std::string_view name) {
    TagTable& t = table();
    std::lock_guard<std::mutex> held(t.lock);
    if (auto it = t.ids.find(name); it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<std::uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id_);
}

const std::string& Tag::name() const {
    TagTable& t = table();
    std::lock_guard<std::mutex> held(t.lock);
    return t.names[id_];
}

} // namespace platform
