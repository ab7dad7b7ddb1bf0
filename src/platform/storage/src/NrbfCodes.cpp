// Names of the MS-NRBF codes, for messages that say what a file holds.
#include "platform/storage/NrbfCodes.h"

namespace platform {

const char* NrbfCodes::recordName(std::uint8_t code) {
    switch (static_cast<Record>(code)) {
    case Record::SerializedStreamHeader:
        return "SerializedStreamHeader";
    case Record::ClassWithId:
        return "ClassWithId";
    case Record::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case Record::ClassWithMembers:
        return "ClassWithMembers";
    case Record::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case Record::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case Record::BinaryObjectString:
        return "BinaryObjectString";
    case Record::BinaryArray:
        return "BinaryArray";
    case Record::MemberPrimitiveTyped:
        return "MemberPrimitiveTyped";
    case Record::MemberReference:
        return "MemberReference";
    case Record::ObjectNull:
        return "ObjectNull";
    case Record::MessageEnd:
        return "MessageEnd";
    case Record::BinaryLibrary:
        return "BinaryLibrary";
    case Record::ObjectNullMultiple256:
        return "ObjectNullMultiple256";
    case Record::ObjectNullMultiple:
        return "ObjectNullMultiple";
    case Record::ArraySinglePrimitive:
        return "ArraySinglePrimitive";
    case Record::ArraySingleObject:
        return "ArraySingleObject";
    case Record::ArraySingleString:
        return "ArraySingleString";
    case Record::MethodCall:
        return "MethodCall";
    case Record::MethodReturn:
        return "MethodReturn";
    }
    return "unknown";
}

const char* NrbfCodes::binaryName(std::uint8_t code) {
    switch (static_cast<Binary>(code)) {
    case Binary::Primitive:
        return "Primitive";
    case Binary::String:
        return "String";
    case Binary::Object:
        return "Object";
    case Binary::SystemClass:
        return "SystemClass";
    case Binary::Class:
        return "Class";
    case Binary::ObjectArray:
        return "ObjectArray";
    case Binary::StringArray:
        return "StringArray";
    case Binary::PrimitiveArray:
        return "PrimitiveArray";
    }
    return "unknown";
}

const char* NrbfCodes::primitiveName(std::uint8_t code) {
    switch (static_cast<Primitive>(code)) {
    case Primitive::Boolean:
        return "Boolean";
    case Primitive::Byte:
        return "Byte";
    case Primitive::Char:
        return "Char";
    case Primitive::Decimal:
        return "Decimal";
    case Primitive::Double:
        return "Double";
    case Primitive::Int16:
        return "Int16";
    case Primitive::Int32:
        return "Int32";
    case Primitive::Int64:
        return "Int64";
    case Primitive::SByte:
        return "SByte";
    case Primitive::Single:
        return "Single";
    case Primitive::TimeSpan:
        return "TimeSpan";
    case Primitive::DateTime:
        return "DateTime";
    case Primitive::UInt16:
        return "UInt16";
    case Primitive::UInt32:
        return "UInt32";
    case Primitive::UInt64:
        return "UInt64";
    case Primitive::Null:
        return "Null";
    case Primitive::String:
        return "String";
    }
    return "unknown";
}

} // namespace platform
