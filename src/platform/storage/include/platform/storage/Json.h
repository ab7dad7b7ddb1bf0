// JSON on nlohmann-json, with messages a maintainer can act on: a parse error names
// the source and the line and column, a field error names the source and the field's
// path ("levels/level_03.json: field 'items[2].size' must be a number").
// Nothing here throws.
#pragma once

#include "platform/storage/Result.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

class Json {
public:
    // Deeper nesting than this is refused: nothing we store nests that deep, and
    // printing a value recurses once per level.
    static constexpr int kMaxDepth = 128;
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

    // source names the text in messages (a file name, a preference key).
    static Result<nlohmann::json> parse(std::string_view text, std::string_view source);
    static Result<nlohmann::json> parseFile(const std::string& path,
                                            std::size_t maxBytes = kMaxFileBytes);

    // Compact text; bytes that are not UTF-8 in strings become U+FFFD.
    static std::string dump(const nlohmann::json& value);

    // "items[2]" and "size" give "items[2].size"; an empty parent gives "size".
    static std::string fieldPath(std::string_view parent, std::string_view key);
    // "items" and 2 give "items[2]".
    static std::string indexPath(std::string_view parent, std::size_t index);

    // The field key of object (found at the path parent) as T: bool, std::string, an
    // integer type (a whole number in T's range) or float/double (any number in range).
    // A missing field, a wrong type or a value out of range is a failure naming the
    // source and the field's whole path.
    template <class T>
    static Result<T> requireField(const nlohmann::json& object, std::string_view key,
                                  std::string_view source, std::string_view parent = {}) {
        Result<const nlohmann::json*> field = member(object, key, source, parent, true);
        if (!field) {
            return Result<T>::failure(field.error());
        }
        return convert<T>(**field, source, fieldPath(parent, key));
    }

    // As requireField, but a missing field (or a null) answers the fallback.
    template <class T>
    static Result<T> optionalField(const nlohmann::json& object, std::string_view key, T fallback,
                                   std::string_view source, std::string_view parent = {}) {
        Result<const nlohmann::json*> field = member(object, key, source, parent, false);
        if (!field) {
            return Result<T>::failure(field.error());
        }
        if (*field == nullptr || (*field)->is_null()) {
            return Result<T>::success(std::move(fallback));
        }
        return convert<T>(**field, source, fieldPath(parent, key));
    }

    // The field as an object or an array, for walking down into it.
    static Result<const nlohmann::json*> requireObject(const nlohmann::json& object,
                                                       std::string_view key,
                                                       std::string_view source,
                                                       std::string_view parent = {});
    static Result<const nlohmann::json*> requireArray(const nlohmann::json& object,
                                                      std::string_view key, std::string_view source,
                                                      std::string_view parent = {});

    // "<source>: field '<path>' <problem>", the form of every field message.
    static std::string fieldError(std::string_view source, std::string_view path,
                                  std::string_view problem);

private:
    // The field, or null when it is missing and not required; a failure when object is
    // not an object or a required field is missing.
    static Result<const nlohmann::json*> member(const nlohmann::json& object, std::string_view key,
                                                std::string_view source, std::string_view parent,
                                                bool required);

    template <class T>
    static Result<T> convert(const nlohmann::json& value, std::string_view source,
                             const std::string& path) {
        auto fail = [&](std::string_view problem) {
            return Result<T>::failure(fieldError(source, path, problem));
        };
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) {
                return fail("must be true or false");
            }
            return Result<T>::success(value.get<bool>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) {
                return fail("must be a string");
            }
            return Result<T>::success(value.get<std::string>());
        } else if constexpr (std::is_integral_v<T>) {
            std::string range = "must be a whole number from " +
                                std::to_string(std::numeric_limits<T>::min()) + " to " +
                                std::to_string(std::numeric_limits<T>::max());
            if (value.is_number_unsigned()) {
                auto v = value.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    return fail(range);
                }
                return Result<T>::success(static_cast<T>(v));
            }
            if (value.is_number_integer()) {
                auto v = value.get<std::int64_t>();
                if (!std::in_range<T>(v)) {
                    return fail(range);
                }
                return Result<T>::success(static_cast<T>(v));
            }
            if (value.is_number_float()) {
                auto v = value.get<double>();
                if (std::trunc(v) != v || !inRange<T>(v)) {
                    return fail(range);
                }
                return Result<T>::success(static_cast<T>(v));
            }
            return fail("must be a whole number");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) {
                return fail("must be a number");
            }
            auto v = value.get<double>();
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<T>::max()) {
                return fail("is a number out of range");
            }
            return Result<T>::success(static_cast<T>(v));
        } else {
            static_assert(std::is_same_v<T, bool>,
                          "Json fields are bool, std::string, integers, float or double");
        }
    }

    // A whole double fits T when it lies in [min, 2^digits). The bounds are
    // powers of two, exact in a double, so no wider type is needed (long
    // double is 80 bits on x86, 128 on arm64 and plain double elsewhere).
    template <class T> static bool inRange(double v) {
        const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double begin = std::is_signed_v<T> ? -end : 0.0;
        return v >= begin && v < end;
    }
};

} // namespace platform
