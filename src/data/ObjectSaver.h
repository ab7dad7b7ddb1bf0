// Keeps small records on the device between runs, as their JSON text: either
// one file per record in the "data" folder of the persistent data directory,
// or one entry of the preference store. A record is addressed by its type
// name and an identifier chosen by the caller, appended with no separator
// ("store.Data" and "Store name" give the key "store.DataStore name").
//
// Failures never reach the caller: each is one warning "Error: " followed by
// the reason, and the operation answers false.
#pragma once

#include "data/RecordJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

class ObjectSaver {
public:
    enum class SaveType : std::int32_t {
        // A file per record: GetSavingPathFile, whole file = the JSON text.
        JSON = 0,
        // A preference-store entry under the record key.
        Preferences = 1,
    };

    ObjectSaver() = delete;

    // Load-or-create: a record never stored is stored with its current
    // (authored) contents; a stored one is loaded into thisObject. A stored
    // one that cannot be read is first kept aside (the key or file name with
    // ".damaged", then ".damaged-2", ...), since the next save replaces it.
    template <Record T>
    static void InitObject(T& thisObject, SaveType saveType, std::string_view instanceID) {
        if (saveType == SaveType::JSON && refuse(instanceID)) {
            return;
        }
        if (!ObjectExist<T>(saveType, instanceID)) {
            SaveObject(thisObject, saveType, instanceID);
            return;
        }
        if (!LoadObject(thisObject, saveType, instanceID)) {
            keepAside(saveType, T::kRecordTypeName, instanceID);
        }
    }

    // Overwrites objectSaving in place from the stored text: the fields the
    // text names are replaced, the others keep their values. False when the
    // text cannot be read or applied (the record keeps what was applied).
    template <Record T>
    static bool LoadObject(T& objectSaving, SaveType saveType, std::string_view savingId) {
        std::optional<std::string> source;
        std::optional<nlohmann::json> parsed =
            readStored(saveType, T::kRecordTypeName, savingId, source);
        if (!parsed) {
            return false;
        }
        platform::Status applied = RecordJson::overwrite(objectSaving, *parsed, *source);
        if (!applied) {
            fail(applied.error());
            return false;
        }
        return true;
    }

    // Stores the record's whole JSON text, replacing what was stored.
    template <Record T>
    static bool SaveObject(const T& currentObject, SaveType saveType, std::string_view savingId) {
        return store(saveType, T::kRecordTypeName, savingId, RecordJson::text(currentObject));
    }

    // False when nothing was stored (nothing is logged then).
    template <Record T> static bool DeleteObject(SaveType saveType, std::string_view savingId) {
        return remove(saveType, T::kRecordTypeName, savingId);
    }

    template <Record T> static bool ObjectExist(SaveType saveType, std::string_view savingId) {
        return exists(saveType, T::kRecordTypeName, savingId);
    }

    // The record's file: the data directory, "/data/", the record key, ".json".
    // Creates the "data" folder when it is missing. An identifier that would
    // reach outside that folder is refused (logged) and answers "".
    template <Record T> static std::string GetSavingPathFile(std::string_view savingId) {
        return filePath(T::kRecordTypeName, savingId);
    }

    // The data directory followed by "/data/"; creates nothing.
    static std::string GetSavingPathDirectory();

    // The setter of one field of a saved record: an equal value does nothing,
    // a different one is stored in the field and the whole record is saved.
    template <Record T, class V>
    static void OnModifyValue(const T& currentObject, V& lastValue, const V& newValue,
                              SaveType saveType, std::string_view instanceID) {
        if (lastValue == newValue) {
            return;
        }
        lastValue = newValue;
        SaveObject(currentObject, saveType, instanceID);
    }

    // "engine.coin.Data" and "" give "engine.coin.Data".
    static std::string RecordKey(std::string_view typeName, std::string_view id);

private:
    // Logs "Error: " and the reason at warning level.
    static void fail(std::string_view reason);
    // Logs and answers true when the identifier may not name a file: a path
    // separator, "..", or a NUL byte would lead outside the data folder.
    static bool refuse(std::string_view id);

    static std::string filePath(std::string_view typeName, std::string_view id);
    static bool store(SaveType saveType, std::string_view typeName, std::string_view id,
                      const std::string& text);
    static bool remove(SaveType saveType, std::string_view typeName, std::string_view id);
    static bool exists(SaveType saveType, std::string_view typeName, std::string_view id);
    // Copies the stored record to a free ".damaged" name (a file is renamed).
    static void keepAside(SaveType saveType, std::string_view typeName, std::string_view id);
    // The stored text, parsed; none on a failure (logged). source names where it
    // came from, for the messages of the overwrite.
    static std::optional<nlohmann::json> readStored(SaveType saveType, std::string_view typeName,
                                                    std::string_view id,
                                                    std::optional<std::string>& source);
};

} // namespace data
