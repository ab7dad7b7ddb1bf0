// The JSON text of a saved record and the overwrite of a record from it.
//
// A record lists its saved fields, in declaration order, through a static
// fields(self, visit) that calls visit(name, field) for each one:
//
//   struct Data {
//       static constexpr std::string_view kRecordTypeName = "engine.coin.Data";
//       std::int32_t totalCoins = 0;
//       template <class Self, class Visit> static void fields(Self& self, Visit&& visit) {
//           visit("totalCoins", self.totalCoins);
//       }
//   };
//
// Fields not listed are neither written nor touched by a load. Field types:
// bool, integers, enumerations (written as their number), float, double,
// std::string, and std::vector of records that list their fields too.
#pragma once

#include "platform/storage/Json.h"
#include "platform/storage/Status.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace data {

// A record stored on its own: it names its type ("engine.coin.Data").
template <class T>
concept Record = requires {
    { T::kRecordTypeName } -> std::convertible_to<std::string_view>;
};

class RecordJson {
public:
    // Members keep the order of the fields; nlohmann's plain json would sort them.
    using Ordered = nlohmann::ordered_json;

    template <class R> static Ordered toJson(const R& record) {
        Ordered out = Ordered::object();
        R::fields(record,
                  [&out](const char* name, const auto& field) { out[name] = valueToJson(field); });
        return out;
    }

    // The compact text (no spaces or line breaks); bytes that are not UTF-8 in
    // strings become U+FFFD instead of failing.
    template <class R> static std::string text(const R& record) {
        return toJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // Every field that object names is replaced (an array with the stored
    // length); the others keep their values. A member of the wrong type stops
    // the overwrite there and answers why, naming the source and the field.
    template <class R>
    static platform::Status overwrite(R& record, const nlohmann::json& object,
                                      std::string_view source, std::string_view parent = {}) {
        if (!object.is_object()) {
            if (parent.empty()) {
                return platform::Status::failure(std::string(source) +
                                                 ": the record is not a JSON object");
            }
            return platform::Status::failure(
                platform::Json::fieldError(source, parent, "must be an object"));
        }
        platform::Status status = platform::Status::success();
        R::fields(record, [&](const char* name, auto& field) {
            if (status.ok() && object.contains(name)) {
                status = readField(field, object, name, source, parent);
            }
        });
        return status;
    }

private:
    template <class V> static Ordered valueToJson(const V& value) {
        if constexpr (std::is_enum_v<V>) {
            return Ordered(static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_same_v<V, float>) {
            // The shortest text that reads back as this float: 0.1f is written
            // 0.1, not 0.10000000149011612.
            return Ordered(std::strtod(fmt::format("{}", value).c_str(), nullptr));
        } else if constexpr (std::is_same_v<V, bool> || std::is_arithmetic_v<V> ||
                             std::is_same_v<V, std::string>) {
            return Ordered(value);
        } else {
            Ordered array = Ordered::array();
            for (const auto& element : value) {
                array.push_back(toJson(element));
            }
            return array;
        }
    }

    template <class V>
    static platform::Status readField(V& field, const nlohmann::json& object, const char* name,
                                      std::string_view source, std::string_view parent) {
        using platform::Json;
        if constexpr (std::is_enum_v<V>) {
            auto read = Json::requireField<std::underlying_type_t<V>>(object, name, source, parent);
            if (!read) {
                return platform::Status::failure(read.error());
            }
            field = static_cast<V>(*read);
        } else if constexpr (std::is_same_v<V, bool> || std::is_arithmetic_v<V> ||
                             std::is_same_v<V, std::string>) {
            auto read = Json::requireField<V>(object, name, source, parent);
            if (!read) {
                return platform::Status::failure(read.error());
            }
            field = std::move(read.value());
        } else {
            auto array = Json::requireArray(object, name, source, parent);
            if (!array) {
                return platform::Status::failure(array.error());
            }
            const std::string path = Json::fieldPath(parent, name);
            V elements;
            elements.reserve((*array)->size());
            for (std::size_t i = 0; i < (*array)->size(); ++i) {
                elements.emplace_back();
                platform::Status read =
                    overwrite(elements.back(), (**array)[i], source, Json::indexPath(path, i));
                if (!read) {
                    return read;
                }
            }
            field = std::move(elements);
        }
        return platform::Status::success();
    }
};

} // namespace data
