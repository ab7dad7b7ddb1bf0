// Reads one MS-NRBF message whose root is a class record with primitive members, as
// a standard writer (.NET's BinaryFormatter) produces it with full member type
// information:
//   the serialization header (version 1.0, a non-zero root id; any header id),
//   one or more library records (positive, distinct ids),
//   one class record with member types, its object id the root id, naming a declared
//   library, with distinct member names, every member Primitive of a type that
//   NrbfClass::Value carries (Boolean, Byte, SByte, Int16, UInt16, Int32, UInt32,
//   Int64, UInt64, Single, Double),
//   the member values in stream order (a Boolean is the byte 0 or 1),
//   the message end, and nothing after it.
// Anything else is refused with a message that says what is wrong and at which byte
// (the caller adds the file's name). Every read is bounds-checked: no input makes it
// read outside the bytes given, and no declared length or count makes it allocate
// more than the input could hold.
#pragma once

#include "platform/storage/NrbfClass.h"
#include "platform/storage/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class NrbfReader {
public:
    // A message of any class in any library.
    static Result<NrbfClass> read(std::span<const std::uint8_t> bytes);

    // Only a message whose root class is exactly className, defined in a library of
    // that short name (the full name's part before the first comma, so another
    // version of the same library is accepted).
    static Result<NrbfClass> readClass(std::span<const std::uint8_t> bytes,
                                       std::string_view libraryShortName,
                                       std::string_view className);

    // A name from a file, quoted for a message: printable ASCII as is, other bytes as
    // \xNN, cut after 60 bytes.
    static std::string quoted(std::string_view text);
};

} // namespace platform
