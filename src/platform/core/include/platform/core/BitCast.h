// std::bit_cast for the browser's libc++ 13, which lacks it.
#pragma once

#include <cstring>
#include <type_traits>

namespace platform {

template <class To, class From> To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

} // namespace platform
