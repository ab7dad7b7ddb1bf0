// Little-endian integers and 7-bit length-prefixed UTF-8 strings, byte by byte, so
// the output is the same on every machine.
#include "platform/storage/NrbfWriter.h"

#include "platform/core/BitCast.h"
#include "platform/storage/NrbfCodes.h"

#include <cassert>
#include <limits>
#include <string_view>
#include <type_traits>

namespace platform {

namespace {

// Builds one NRBF message holding a single object whose members are all primitives. The write
// method lays down the records in a fixed order: stream header, library, class description, member
// values, end mark. Bytes is its private output buffer; each piece passes through it and is
// appended, so the order of the calls is the layout of the result. Nothing is patched afterwards,
// and taking the buffer is the last step.
class Bytes {
public:
    void byte(std::uint8_t value) { out_.push_back(value); }
    void record(NrbfCodes::Record type) { byte(static_cast<std::uint8_t>(type)); }
    template <class T> void littleEndian(T value) {
        using Bits = std::make_unsigned_t<T>;
        // Going through the unsigned type makes the shift below bring in zeros for negative
        // values: int32 -2 gives FE FF FF FF.
        auto bits = static_cast<Bits>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            byte(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    void int32(std::int32_t value) { littleEndian(value); }
    void string(std::string_view text) {
        assert(text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) &&
               "an NRBF string holds at most 2^31 - 1 bytes");
        auto length = static_cast<std::uint32_t>(text.size());
        // Seven bits go out per round, lowest first, with the top bit set while more follow: 300
        // gives AC 02. The test comes last so that an empty text still writes its single zero
        // length byte.
        do {
            auto low = static_cast<std::uint8_t>(length & 0x7f);
            length >>= 7;
            byte(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (length != 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }
    void value(const NrbfClass::Value& member) {
        std::visit(
            [this](auto v) {
                using T = decltype(v);
                // bool and the floating types need their own branches because std::make_unsigned_t
                // accepts none of them.
                if constexpr (std::is_same_v<T, bool>) {
                    byte(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, float>) {
                    littleEndian(platform::bitCast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<T, double>) {
                    littleEndian(platform::bitCast<std::uint64_t>(v));
                } else {
                    littleEndian(v);
                }
            },
            member);
    }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// Used only inside an assert, so a build with NDEBUG leaves it uncalled. Compares each pair once,
// which is quadratic in the member count.
[[maybe_unused]] bool distinctNames(const NrbfClass& object) {
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (object.members[i].name == object.members[j].name) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> NrbfWriter::write(const NrbfClass& object) {
    assert(!object.className.empty() && "NrbfWriter::write: give the class a name");
    assert(!object.libraryName.empty() && "NrbfWriter::write: give the library a name");
    assert(distinctNames(object) && "NrbfWriter::write: member names must be distinct");
    using Record = NrbfCodes::Record;
    Bytes out;

    out.record(Record::SerializedStreamHeader);
    out.int32(kRootId);
    out.int32(kHeaderId);
    out.int32(1); // major version
    out.int32(0); // minor version

    out.record(Record::BinaryLibrary);
    out.int32(kLibraryId);
    out.string(object.libraryName);

    out.record(Record::ClassWithMembersAndTypes);
    out.int32(kRootId);
    out.string(object.className);
    out.int32(static_cast<std::int32_t>(object.members.size()));
    // Names, kinds, primitive types and values go out in four separate passes. A reader pairs them
    // by position alone, so each pass must keep the order of object.members.
    for (const auto& member : object.members) {
        out.string(member.name);
    }
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        out.byte(static_cast<std::uint8_t>(NrbfCodes::Binary::Primitive));
    }
    for (const auto& member : object.members) {
        out.byte(static_cast<std::uint8_t>(NrbfClass::primitiveOf(member.value)));
    }
    // Must be the id given in the library record above, since it ties the class to that library.
    out.int32(kLibraryId);

    for (const auto& member : object.members) {
        out.value(member.value);
    }

    out.record(Record::MessageEnd);
    return out.take();
}

} // namespace platform
