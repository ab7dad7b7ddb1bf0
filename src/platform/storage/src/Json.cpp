// Parsing with a depth limit and messages that name the source; field lookup.
#include "platform/storage/Json.h"

#include "platform/storage/FileStore.h"
#include "platform/storage/Utf8.h"

#include <fmt/format.h>

#include <exception>

namespace platform {

namespace {

// Thrown from the parser's callback to stop at the depth limit; never leaves parse().
struct TooDeep {};

// nlohmann's text without its "[json.exception.parse_error.101] parse error at " prefix,
// leaving "line 3, column 7: syntax error while parsing ...".
std::string withoutPrefix(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        if (std::size_t end = what.find("] "); end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
    }
    constexpr std::string_view kParseError = "parse error at ";
    if (what.starts_with(kParseError)) {
        what.remove_prefix(kParseError.size());
    }
    return std::string(what);
}

const char* kindName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::binary:
        return "binary data";
    case nlohmann::json::value_t::discarded:
        return "nothing";
    default:
        return "a number";
    }
}

} // namespace

Result<nlohmann::json> Json::parse(std::string_view text, std::string_view source) {
    using nlohmann::json;
    json::parser_callback_t limit = [](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start ||
             event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            throw TooDeep{};
        }
        return true;
    };
    // The source and the parser's words may hold outside bytes.
    auto refuse = [](const std::string& message) {
        return Result<json>::failure(Utf8::escapeForLine(message));
    };
    try {
        json value = json::parse(text.begin(), text.end(), limit);
        // nlohmann takes a NUL byte for the end of the text: a value followed
        // by whitespace, a NUL and anything at all would pass as good.
        if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
            return refuse(fmt::format("{}: byte {}: a NUL byte after the value (only whitespace "
                                      "may follow it)",
                                      source, nul));
        }
        return Result<json>::success(std::move(value));
    } catch (const json::parse_error& error) {
        return refuse(fmt::format("{}: {}", source, withoutPrefix(error.what())));
    } catch (const TooDeep&) {
        return refuse(fmt::format("{}: the values nest deeper than {} levels", source, kMaxDepth));
    } catch (const std::exception& error) {
        return refuse(fmt::format("{}: cannot be parsed: {}", source, withoutPrefix(error.what())));
    }
}

Result<nlohmann::json> Json::parseFile(const std::string& path, std::size_t maxBytes) {
    Result<std::string> text = FileStore::readText(path, maxBytes, Report::Silent);
    if (!text) {
        return Result<nlohmann::json>::failure(text.error());
    }
    return parse(*text, path);
}

std::string Json::dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::fieldPath(std::string_view parent, std::string_view key) {
    if (parent.empty()) {
        return std::string(key);
    }
    return fmt::format("{}.{}", parent, key);
}

std::string Json::indexPath(std::string_view parent, std::size_t index) {
    return fmt::format("{}[{}]", parent, index);
}

std::string Json::fieldError(std::string_view source, std::string_view path,
                             std::string_view problem) {
    // Keys are outside bytes as much as the source's name is.
    return Utf8::escapeForLine(fmt::format("{}: field '{}' {}", source, path, problem));
}

Result<const nlohmann::json*> Json::member(const nlohmann::json& object, std::string_view key,
                                           std::string_view source, std::string_view parent,
                                           bool required) {
    using R = Result<const nlohmann::json*>;
    if (!object.is_object()) {
        if (parent.empty()) {
            return R::failure(fmt::format("{}: the top level must be an object, not {}", source,
                                          kindName(object)));
        }
        return R::failure(
            fieldError(source, parent, fmt::format("must be an object, not {}", kindName(object))));
    }
    auto found = object.find(key);
    if (found == object.end()) {
        if (required) {
            return R::failure(fieldError(source, fieldPath(parent, key), "is missing"));
        }
        return R::success(nullptr);
    }
    return R::success(&*found);
}

Result<const nlohmann::json*> Json::requireObject(const nlohmann::json& object,
                                                  std::string_view key, std::string_view source,
                                                  std::string_view parent) {
    auto field = member(object, key, source, parent, true);
    if (field && !(*field)->is_object()) {
        return Result<const nlohmann::json*>::failure(
            fieldError(source, fieldPath(parent, key),
                       fmt::format("must be an object, not {}", kindName(**field))));
    }
    return field;
}

Result<const nlohmann::json*> Json::requireArray(const nlohmann::json& object, std::string_view key,
                                                 std::string_view source, std::string_view parent) {
    auto field = member(object, key, source, parent, true);
    if (field && !(*field)->is_array()) {
        return Result<const nlohmann::json*>::failure(
            fieldError(source, fieldPath(parent, key),
                       fmt::format("must be an array, not {}", kindName(**field))));
    }
    return field;
}

} // namespace platform
