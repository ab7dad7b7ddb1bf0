// A bounds-checked cursor over the bytes and one pass over the records in order.
#include "platform/storage/NrbfReader.h"

#include "platform/core/BitCast.h"
#include "platform/storage/NrbfCodes.h"

#include <fmt/format.h>

#include <optional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Record = NrbfCodes::Record;
using Primitive = NrbfCodes::Primitive;

constexpr std::uint8_t code(Record r) {
    return static_cast<std::uint8_t>(r);
}

// Every read answers false once the bytes run out or a length is wrong; error() then
// says what was being read and where.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    const std::string& error() const { return error_; }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool byte(std::uint8_t& out, std::string_view what) {
        if (remaining() < 1) {
            return truncated(what);
        }
        out = bytes_[pos_++];
        return true;
    }

    template <class T> bool littleEndian(T& out, std::string_view what) {
        static_assert(std::is_integral_v<T>);
        if (remaining() < sizeof(T)) {
            return truncated(what);
        }
        std::make_unsigned_t<T> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= static_cast<std::make_unsigned_t<T>>(
                static_cast<std::make_unsigned_t<T>>(bytes_[pos_ + i]) << (8 * i));
        }
        pos_ += sizeof(T);
        out = static_cast<T>(bits);
        return true;
    }

    bool int32(std::int32_t& out, std::string_view what) { return littleEndian(out, what); }

    // A length as 7-bit groups, low first, at most 5 bytes and at most 2^31 - 1, then
    // that many bytes of UTF-8.
    bool string(std::string& out, std::string_view what) {
        std::size_t start = pos_;
        std::uint32_t length = 0;
        for (int i = 0; i < 5; ++i) {
            std::uint8_t b = 0;
            if (!byte(b, what)) {
                return false;
            }
            if (i == 4 && b > 0x07) {
                return fail(fmt::format("the length of {} at byte {} is over 2147483647 bytes",
                                        what, start));
            }
            length |= static_cast<std::uint32_t>(b & 0x7f) << (7 * i);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (length > remaining()) {
            return fail(fmt::format("{} at byte {} declares {} bytes but only {} remain", what,
                                    start, length, remaining()));
        }
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

private:
    bool truncated(std::string_view what) {
        return fail(fmt::format("the data ends at byte {} inside {}", pos_, what));
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

struct Library {
    std::int32_t id;
    std::string name;
};

// What readClass insists on; empty views accept anything.
struct Expected {
    std::string_view libraryShortName;
    std::string_view className;
};

// A zero value of the member type of that code, or none for a type this reader
// does not carry.
std::optional<NrbfClass::Value> valueOfType(std::uint8_t type) {
    switch (static_cast<Primitive>(type)) {
    case Primitive::Boolean:
        return NrbfClass::Value(false);
    case Primitive::Byte:
        return NrbfClass::Value(std::uint8_t{0});
    case Primitive::SByte:
        return NrbfClass::Value(std::int8_t{0});
    case Primitive::Int16:
        return NrbfClass::Value(std::int16_t{0});
    case Primitive::UInt16:
        return NrbfClass::Value(std::uint16_t{0});
    case Primitive::Int32:
        return NrbfClass::Value(std::int32_t{0});
    case Primitive::UInt32:
        return NrbfClass::Value(std::uint32_t{0});
    case Primitive::Int64:
        return NrbfClass::Value(std::int64_t{0});
    case Primitive::UInt64:
        return NrbfClass::Value(std::uint64_t{0});
    case Primitive::Single:
        return NrbfClass::Value(0.0f);
    case Primitive::Double:
        return NrbfClass::Value(0.0);
    default:
        return std::nullopt;
    }
}

// Reads the value of the type already held in value.
bool readValue(Cursor& in, NrbfClass::Value& value, const std::string& what) {
    return std::visit(
        [&](auto& v) {
            using T = std::remove_reference_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                std::size_t at = in.offset();
                std::uint8_t flag = 0;
                if (!in.byte(flag, what)) {
                    return false;
                }
                if (flag > 1) {
                    return in.fail(fmt::format(
                        "{} at byte {} is {}, which is not a boolean (0 or 1)", what, at, flag));
                }
                v = flag == 1;
                return true;
            } else if constexpr (std::is_same_v<T, float>) {
                std::uint32_t bits = 0;
                if (!in.littleEndian(bits, what)) {
                    return false;
                }
                v = platform::bitCast<float>(bits);
                return true;
            } else if constexpr (std::is_same_v<T, double>) {
                std::uint64_t bits = 0;
                if (!in.littleEndian(bits, what)) {
                    return false;
                }
                v = platform::bitCast<double>(bits);
                return true;
            } else {
                return in.littleEndian(v, what);
            }
        },
        value);
}

bool readHeader(Cursor& in, std::int32_t& rootId) {
    std::uint8_t type = 0;
    if (!in.byte(type, "the serialization header")) {
        return false;
    }
    if (type != code(Record::SerializedStreamHeader)) {
        return in.fail(fmt::format("expected the serialization header record (type 0) at byte "
                                   "0, found record type {} ({})",
                                   type, NrbfCodes::recordName(type)));
    }
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!in.int32(rootId, "the serialization header") ||
        !in.int32(headerId, "the serialization header") ||
        !in.int32(major, "the serialization header") ||
        !in.int32(minor, "the serialization header")) {
        return false;
    }
    if (major != 1 || minor != 0) {
        return in.fail(fmt::format("the format version is {}.{}, not 1.0", major, minor));
    }
    if (rootId == 0) {
        return in.fail("the serialization header names no root object (root id 0)");
    }
    return true;
}

// The library records up to the class record, whose type byte is consumed.
bool readLibraries(Cursor& in, std::vector<Library>& libraries) {
    for (;;) {
        std::size_t at = in.offset();
        std::uint8_t type = 0;
        if (!in.byte(type, "the next record type")) {
            return false;
        }
        if (type == code(Record::ClassWithMembersAndTypes)) {
            return true;
        }
        if (type == code(Record::MessageEnd)) {
            return in.fail(fmt::format("the message ends at byte {} before any object", at));
        }
        if (type != code(Record::BinaryLibrary)) {
            return in.fail(fmt::format(
                "record type {} ({}) at byte {} is not accepted here: expected a library "
                "record (type 12) or a class record with member types (type 5)",
                type, NrbfCodes::recordName(type), at));
        }
        Library library{};
        if (!in.int32(library.id, "a library record")) {
            return false;
        }
        if (library.id <= 0) {
            return in.fail(
                fmt::format("the library record at byte {} has the id {}, which is not positive",
                            at, library.id));
        }
        for (const Library& seen : libraries) {
            if (seen.id == library.id) {
                return in.fail(
                    fmt::format("the library record at byte {} repeats the id {}", at, library.id));
            }
        }
        if (!in.string(library.name, "the library name")) {
            return false;
        }
        libraries.push_back(std::move(library));
    }
}

// The reading itself; answers false with in.error() set on the first fault.
bool parse(Cursor& in, const Expected& expected, NrbfClass& object) {
    std::int32_t rootId = 0;
    if (!readHeader(in, rootId)) {
        return false;
    }
    std::vector<Library> libraries;
    if (!readLibraries(in, libraries)) {
        return false;
    }

    std::size_t classAt = in.offset() - 1;
    std::int32_t objectId = 0;
    if (!in.int32(objectId, "the class record")) {
        return false;
    }
    if (objectId != rootId) {
        return in.fail(fmt::format("the class record at byte {} has the object id {}, not the "
                                   "root id {}",
                                   classAt, objectId, rootId));
    }
    if (!in.string(object.className, "the class name")) {
        return false;
    }
    if (!expected.className.empty() && object.className != expected.className) {
        return in.fail(fmt::format("the class is {}, not '{}'",
                                   NrbfReader::quoted(object.className), expected.className));
    }
    std::size_t countAt = in.offset();
    std::int32_t count = 0;
    if (!in.int32(count, "the member count")) {
        return false;
    }
    if (count < 0) {
        return in.fail(fmt::format("the member count at byte {} is negative ({})", countAt, count));
    }
    // A member takes at least 4 bytes (name length, kind, type, value), so a count the
    // rest cannot hold is refused before anything is allocated for it.
    if (static_cast<std::size_t>(count) > in.remaining() / 4) {
        return in.fail(fmt::format("the member count at byte {} is {}, more than the remaining "
                                   "{} bytes can hold",
                                   countAt, count, in.remaining()));
    }

    std::vector<std::string> names(static_cast<std::size_t>(count));
    std::unordered_set<std::string> seenNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!in.string(names[i], fmt::format("the name of member {}", i + 1))) {
            return false;
        }
        if (!seenNames.insert(names[i]).second) {
            return in.fail(
                fmt::format("the member {} appears twice", NrbfReader::quoted(names[i])));
        }
    }
    for (const std::string& name : names) {
        std::size_t at = in.offset();
        std::uint8_t kind = 0;
        if (!in.byte(kind, "the member kinds")) {
            return false;
        }
        // Only a primitive kind is followed by a single type byte; any other kind
        // has other extra information, so the record cannot be read past it.
        if (kind != static_cast<std::uint8_t>(NrbfCodes::Binary::Primitive)) {
            return in.fail(fmt::format("the member {} at byte {} is of kind {} ({}); only "
                                       "primitive members are read",
                                       NrbfReader::quoted(name), at, kind,
                                       NrbfCodes::binaryName(kind)));
        }
    }
    std::vector<NrbfClass::Value> values;
    values.reserve(names.size());
    for (const std::string& name : names) {
        std::size_t at = in.offset();
        std::uint8_t type = 0;
        if (!in.byte(type, "the member types")) {
            return false;
        }
        std::optional<NrbfClass::Value> value = valueOfType(type);
        if (!value) {
            return in.fail(fmt::format("the member {} at byte {} has the type {} ({}), which "
                                       "is not read",
                                       NrbfReader::quoted(name), at, type,
                                       NrbfCodes::primitiveName(type)));
        }
        values.push_back(*value);
    }
    std::int32_t libraryId = 0;
    if (!in.int32(libraryId, "the class record's library id")) {
        return false;
    }
    const Library* library = nullptr;
    for (const Library& candidate : libraries) {
        if (candidate.id == libraryId) {
            library = &candidate;
        }
    }
    if (library == nullptr) {
        return in.fail(fmt::format("the class {} names the library id {}, which no library "
                                   "record declares",
                                   NrbfReader::quoted(object.className), libraryId));
    }
    object.libraryName = library->name;
    if (!expected.libraryShortName.empty() &&
        object.libraryShortName() != expected.libraryShortName) {
        return in.fail(fmt::format("the class {} is defined in the library {}, not in '{}'",
                                   NrbfReader::quoted(object.className),
                                   NrbfReader::quoted(object.libraryName),
                                   expected.libraryShortName));
    }

    object.members.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string what = fmt::format("the value of {}", NrbfReader::quoted(names[i]));
        if (!readValue(in, values[i], what)) {
            return false;
        }
        object.members.push_back({std::move(names[i]), values[i]});
    }

    std::size_t endAt = in.offset();
    std::uint8_t type = 0;
    if (!in.byte(type, "the message end record")) {
        return false;
    }
    if (type != code(Record::MessageEnd)) {
        return in.fail(fmt::format("expected the message end record (type 11) at byte {}, found "
                                   "record type {} ({})",
                                   endAt, type, NrbfCodes::recordName(type)));
    }
    // The file holds exactly one message; more bytes mean it is not the file we wrote.
    if (in.remaining() != 0) {
        return in.fail(fmt::format("{} unexpected bytes follow the message end at byte {}",
                                   in.remaining(), endAt));
    }
    return true;
}

Result<NrbfClass> readExpecting(std::span<const std::uint8_t> bytes, const Expected& expected) {
    Cursor in(bytes);
    NrbfClass object;
    if (!parse(in, expected, object)) {
        return Result<NrbfClass>::failure(in.error());
    }
    return Result<NrbfClass>::success(std::move(object));
}

} // namespace

Result<NrbfClass> NrbfReader::read(std::span<const std::uint8_t> bytes) {
    return readExpecting(bytes, Expected{});
}

Result<NrbfClass> NrbfReader::readClass(std::span<const std::uint8_t> bytes,
                                        std::string_view libraryShortName,
                                        std::string_view className) {
    return readExpecting(bytes, Expected{libraryShortName, className});
}

std::string NrbfReader::quoted(std::string_view text) {
    constexpr std::size_t kShown = 60;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == kShown) {
            out += "...";
            break;
        }
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\'' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("\\x{:02x}", c);
        }
    }
    out += "'";
    return out;
}

} // namespace platform
