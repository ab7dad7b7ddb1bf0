// Writes one MS-NRBF message whose root is a class record with primitive members,
// with full member type information, as .NET's BinaryFormatter does: the
// serialization header (root id 1, header id -1, version 1.0), the library record
// (library id 2), the class record with member types (object id 1), the member values
// in order, and the message end. NrbfReader reads it back.
#pragma once

#include "platform/storage/NrbfClass.h"

#include <cstdint>
#include <vector>

namespace platform {

class NrbfWriter {
public:
    static constexpr std::int32_t kRootId = 1;
    static constexpr std::int32_t kHeaderId = -1;
    static constexpr std::int32_t kLibraryId = 2;

    // The class name and the library name must not be empty and the member names
    // must be distinct (a reader could not tell two members of one name apart).
    static std::vector<std::uint8_t> write(const NrbfClass& object);
};

} // namespace platform
