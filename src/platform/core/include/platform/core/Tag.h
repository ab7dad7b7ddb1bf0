// An object tag as an interned id: the name is looked up once, when the tag is
// made, and tags are then compared as two integers. Handlers that test the tag
// of every object they meet keep one Tag instead of comparing strings.
// The names are interned process-wide, safely from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Tag {
public:
    // "Untagged", the tag of a new object.
    Tag() = default;
    // The tag with this name; the same name always gives the same id.
    explicit Tag(std::string_view name);

    std::uint32_t id() const { return id_; }
    const std::string& name() const;

    friend bool operator==(Tag a, Tag b) { return a.id_ == b.id_; }

private:
    std::uint32_t id_ = 0;
};

} // namespace platform
