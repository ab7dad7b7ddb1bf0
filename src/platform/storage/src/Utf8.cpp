// Well-formedness by the table of RFC 3629 (the second byte's range depends on the first).
#include "platform/storage/Utf8.h"

#include <cstddef>
#include <cstdio>

namespace platform {

namespace {

// The length of the well-formed sequence at text[i], or 0 when the byte there starts none.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    // The cast keeps bytes from 0x80 up positive where char is signed; the range tests below
    // depend on it.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only begin an overlong form of an ASCII character.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // E0 needs a higher second byte to rule out overlong forms; ED needs a lower one to rule
        // out the surrogates, so ED A0 80 is refused.
        if (b == 0xE0) {
            low = 0xA0;
        } else if (b == 0xED) {
            high = 0x9F;
        }
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        // The same for four bytes: F0 excludes overlong forms and F4 stops at U+10FFFF.
        if (b == 0xF0) {
            low = 0x90;
        } else if (b == 0xF4) {
            high = 0x8F;
        }
    } else {
        return 0;
    }
    // Callers pass i < text.size(), so the subtraction cannot wrap. A sequence cut off by the end
    // of the text counts as malformed.
    if (text.size() - i < length) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

bool Utf8::valid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceAt(text, i);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

namespace {

std::string escaped(std::string_view text, bool controls) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceAt(text, i);
        auto byte = static_cast<unsigned char>(text[i]);
        if (n == 0 || (controls && (byte < 0x20 || byte == 0x7F))) {
            // Room for the backslash, the x, two digits and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
            // Moves on by one byte only, so a good character right after a stray byte is still
            // recognised.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

} // namespace

std::string Utf8::escapeInvalid(std::string_view text) {
    return escaped(text, false);
}

std::string Utf8::escapeForLine(std::string_view text) {
    return escaped(text, true);
}

} // namespace platform
