// Member lookup and the mapping of member values to the format's primitive types.
#include "platform/storage/NrbfClass.h"

#include <iterator>

namespace platform {

const NrbfClass::Member* NrbfClass::find(std::string_view name) const {
    for (const Member& member : members) {
        if (member.name == name) {
            return &member;
        }
    }
    return nullptr;
}

std::string_view NrbfClass::libraryShortName() const {
    return shortName(libraryName);
}

std::string_view NrbfClass::shortName(std::string_view libraryName) {
    std::string_view name = libraryName.substr(0, libraryName.find(','));
    constexpr std::string_view kBlanks = " \t\r\n";
    std::size_t first = name.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = name.find_last_not_of(kBlanks);
    return name.substr(first, last - first + 1);
}

NrbfCodes::Primitive NrbfClass::primitiveOf(const Value& value) {
    using P = NrbfCodes::Primitive;
    // In the order of the variant's alternatives.
    static constexpr P kTypes[] = {P::Boolean, P::Byte,  P::SByte,  P::Int16,  P::UInt16, P::Int32,
                                   P::UInt32,  P::Int64, P::UInt64, P::Single, P::Double};
    static_assert(std::size(kTypes) == std::variant_size_v<Value>,
                  "one primitive type for each alternative of NrbfClass::Value");
    return kTypes[value.index()];
}

const char* NrbfClass::typeName(const Value& value) {
    return NrbfCodes::primitiveName(static_cast<std::uint8_t>(primitiveOf(value)));
}

} // namespace platform
