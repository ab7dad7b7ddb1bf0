// Harness of the JSON reader (records in files and in the preference store): any
// text parses or is refused with a message naming its source, never a throw or a
// crash, and whatever is accepted dumps to text that parses to the same dump.
#include "FuzzInput.h"

#include "platform/storage/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = platform::Json::parse(text, "fuzz.json");
    if (!parsed) {
        fuzz::require(parsed.error().starts_with("fuzz.json: "), "a refusal names its source");
        return 0;
    }
    std::string dumped = platform::Json::dump(*parsed);
    auto again = platform::Json::parse(dumped, "dumped");
    fuzz::require(static_cast<bool>(again), "a dump of an accepted value parses");
    fuzz::require(platform::Json::dump(*again) == dumped, "a dump parses to the same dump");
    // The field helpers on whatever came in: they answer, they do not throw.
    if (parsed->is_object()) {
        (void)platform::Json::requireField<int>(*parsed, "value", "fuzz.json");
        (void)platform::Json::optionalField<std::string>(*parsed, "name", "", "fuzz.json");
        (void)platform::Json::requireArray(*parsed, "ships", "fuzz.json");
    }
    return 0;
}
