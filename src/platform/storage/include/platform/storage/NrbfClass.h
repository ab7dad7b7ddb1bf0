// One object as an MS-NRBF message carries it: a class record with primitive members,
// the library that defines the class, and the member values in stream order.
// This is what NrbfWriter writes and NrbfReader answers; a record type (such as
// the progress record) maps itself onto it member by member, by name.
#pragma once

#include "platform/storage/NrbfCodes.h"
#include "platform/storage/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

struct NrbfClass {
    // The primitive member types this codec carries, each with its own C++ type:
    // Boolean, Byte, SByte, Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double.
    using Value =
        std::variant<bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                     std::uint32_t, std::int64_t, std::uint64_t, float, double>;

    struct Member {
        std::string name;
        Value value;
    };

    // The library's full name, e.g. "Tidelines, Version=0.0.0.0, Culture=neutral,
    // PublicKeyToken=null".
    std::string libraryName;
    std::string className;
    std::vector<Member> members;

    // The member of that name, or null.
    const Member* find(std::string_view name) const;

    // The value of the member of that name and type; a missing member or one of
    // another type is a failure that names the member and both types.
    template <class T> Result<T> get(std::string_view name) const {
        static_assert(isAlternative<T>(),
                      "NrbfClass::get: T must be exactly one of the types of NrbfClass::Value");
        const Member* member = find(name);
        if (member == nullptr) {
            return Result<T>::failure("the member '" + std::string(name) + "' is missing");
        }
        if (const T* value = std::get_if<T>(&member->value)) {
            return Result<T>::success(*value);
        }
        return Result<T>::failure("the member '" + std::string(name) + "' is " +
                                  typeName(member->value) + ", not " + typeName(Value(T{})));
    }

    // The library name up to its first comma, without surrounding blanks: "Tidelines".
    std::string_view libraryShortName() const;
    static std::string_view shortName(std::string_view libraryName);

    // The format's type of a value and its name: Int32 and "Int32", and so on.
    static NrbfCodes::Primitive primitiveOf(const Value& value);
    static const char* typeName(const Value& value);

private:
    template <class T, class... A> static constexpr bool isAlternativeOf(std::variant<A...>*) {
        return (std::is_same_v<T, A> || ...);
    }
    template <class T> static constexpr bool isAlternative() {
        return isAlternativeOf<T>(static_cast<Value*>(nullptr));
    }
};

} // namespace platform
