// UTF-8 checks for text from outside: well-formed text passes unchanged, every
// byte of an ill-formed sequence is escaped.
#include "platform/storage/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using platform::Utf8;

TEST(Utf8Test, WellFormedTextPassesAndIllFormedBytesAreEscaped) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        std::string escaped;
    };
    // A row marked true must come back unchanged, so its last column repeats the text. In a false
    // row each bad byte becomes four characters, a backslash, x and two upper-case hex digits. C++
    // reads as many hex digits as follow \x, which is why z and not b stands after \x80.
    const Case cases[] = {
        {"empty", "", true, ""},
        {"ASCII", "level_01.json", true, "level_01.json"},
        {"two, three and four bytes", "\xc3\xa9 \xe2\x9b\xb5 \xf0\x9f\x8c\x8a", true,
         "\xc3\xa9 \xe2\x9b\xb5 \xf0\x9f\x8c\x8a"},
        {"a lone continuation byte", "a\x80z", false, "a\\x80z"},
        {"a cut-off sequence at the end", "ab\xe2\x9b", false, "ab\\xE2\\x9B"},
        {"an overlong slash", "\xc0\xaf", false, "\\xC0\\xAF"},
        {"an overlong three-byte form", "\xe0\x80\xaf", false, "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xed\xa0\x80", false, "\\xED\\xA0\\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
        {"bytes that never occur", "\xfe\xff", false, "\\xFE\\xFF"},
        {"a good sequence after a bad byte", "\xff\xc3\xa9", false, "\\xFF\xc3\xa9"},
        {"a NUL is well-formed", std::string("a\0b", 3), true, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::valid(c.text), c.valid);
        EXPECT_EQ(Utf8::escapeInvalid(c.text), c.escaped);
        // Escaping has to end in well-formed text even when good and bad bytes are mixed, as in
        // \xff before \xc3\xa9.
        EXPECT_TRUE(Utf8::valid(Utf8::escapeInvalid(c.text)));
    }
}

TEST(Utf8Test, ForALineControlCharactersAreEscapedToo) {
    struct Case {
        const char* what;
        std::string text;
        std::string escaped;
    };
    // Control characters are well-formed UTF-8, as the NUL row of the test above shows, so
    // validity alone would let them through. Texts with a NUL inside need the explicit length, or
    // std::string would stop after the a.
    const Case cases[] = {
        {"plain", "level_01.json", "level_01.json"},
        {"a line break", "a\nb", "a\\x0Ab"},
        {"a carriage return and a tab", "a\r\tb", "a\\x0D\\x09b"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"the terminal's escape", "\x1b[31mred", "\\x1B[31mred"},
        {"DEL", "a\x7f", "a\\x7F"},
        {"ill-formed bytes as before", "a\xff\xc3\xa9", "a\\xFF\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::escapeForLine(c.text), c.escaped);
    }
}
