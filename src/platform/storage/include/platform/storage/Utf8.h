// UTF-8 checks for text that comes from outside (file names, file contents) and
// goes into messages: a log line or a report must not carry raw bytes that are not
// UTF-8, which terminals and log readers mangle or misread.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Utf8 {
public:
    // True when the text is well-formed UTF-8 (no overlong forms, no surrogates,
    // nothing above U+10FFFF).
    static bool valid(std::string_view text);
    // The text with every byte that is not part of a well-formed sequence written
    // as \xNN; well-formed text comes back unchanged.
    static std::string escapeInvalid(std::string_view text);
    // The text as one log or report line may carry it: as escapeInvalid, and
    // also the control characters (below 0x20, and 0x7F) as \xNN, so a name
    // cannot end the line, start a false one or steer the terminal.
    static std::string escapeForLine(std::string_view text);
};

} // namespace platform
