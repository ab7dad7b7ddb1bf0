// The storage steps of the object saver, shared by every record type: keys and
// paths, the file and preference kinds, and the one way a failure is told.
#include "data/ObjectSaver.h"

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace data {

namespace {

// The identifier as a message can show it (a NUL byte would end the line).
std::string shown(std::string_view id) {
    // Used for the refused identifier and for the preference names in the log. File paths go
    // through the same escaping directly in keepAside.
    return platform::Utf8::escapeForLine(id);
}

// Feeds both the "is not stored" warning and the source name given to the JSON parser, so a parse
// error names the entry it came from.
std::string preferenceSource(const std::string& key) {
    return "preference '" + key + "'";
}

} // namespace

// The stored name of a record in both kinds of storage. Changing how it is built would leave
// records already on the device unfound, and InitObject would then store them anew from the
// authored values.
std::string ObjectSaver::RecordKey(std::string_view typeName, std::string_view id) {
    std::string key(typeName);
    key += id;
    return key;
}

// The trailing slash matters: filePath appends the file name straight to this text.
std::string ObjectSaver::GetSavingPathDirectory() {
    return platform::DataDirectory::resolve() + "/data/";
}

// The reason goes in as an argument and not as the format text, so braces inside a path or a
// parser message are printed as they are.
void ObjectSaver::fail(std::string_view reason) {
    platform::Log::warning("Error: {}", reason);
}

// Only file records pass through here; preference keys are not checked. The first match gives the
// reason, so "../x" is reported for its path separator and not for its dots.
bool ObjectSaver::refuse(std::string_view id) {
    const char* why = nullptr;
    if (id.find('/') != std::string_view::npos) {
        why = "a path separator";
    } else if (id.find("..") != std::string_view::npos) {
        why = "'..'";
    } else if (id.find('\0') != std::string_view::npos) {
        why = "a NUL byte";
    }
    if (why == nullptr) {
        return false;
    }
    fail(fmt::format("the record identifier '{}' holds {}; it cannot name a file in '{}'",
                     shown(id), why, GetSavingPathDirectory()));
    return true;
}

// An empty answer means the identifier was refused and the warning is already logged, so callers
// stop without a second one. "data.PlayerSettings" with the identifier "2" ends in
// "/data/data.PlayerSettings2.json".
std::string ObjectSaver::filePath(std::string_view typeName, std::string_view id) {
    if (refuse(id)) {
        return {};
    }
    std::string folder = GetSavingPathDirectory();
    // Even a mere existence check comes this way, so asking for a file record can create the
    // folder.
    if (!platform::FileStore::directoryExists(folder)) {
        // A folder that cannot be made shows in the read or write that follows.
        (void)platform::FileStore::createDirectory(folder, platform::Report::Silent);
    }
    return folder + RecordKey(typeName, id) + ".json";
}

bool ObjectSaver::store(SaveType saveType, std::string_view typeName, std::string_view id,
                        const std::string& text) {
    platform::Status status = platform::Status::success();
    if (saveType == SaveType::Preferences) {
        status = platform::PreferenceStore::shared().set(RecordKey(typeName, id), text);
    } else {
        std::string path = filePath(typeName, id);
        if (path.empty()) {
            return false;
        }
        // The file store is told to stay silent because the failure is logged once below, in the
        // same form for both kinds of storage.
        status = platform::FileStore::writeText(path, text, platform::Report::Silent);
    }
    if (!status) {
        fail(status.error());
        return false;
    }
    return true;
}

bool ObjectSaver::exists(SaveType saveType, std::string_view typeName, std::string_view id) {
    if (saveType == SaveType::Preferences) {
        return platform::PreferenceStore::shared().has(RecordKey(typeName, id));
    }
    std::string path = filePath(typeName, id);
    return !path.empty() && platform::FileStore::exists(path);
}

bool ObjectSaver::remove(SaveType saveType, std::string_view typeName, std::string_view id) {
    // Past this check filePath cannot answer an empty path, so the steps below use its result
    // directly.
    if (saveType == SaveType::JSON && refuse(id)) {
        return false;
    }
    // A record that was never stored answers false without a warning; only a removal that was
    // tried and failed is logged.
    if (!exists(saveType, typeName, id)) {
        return false;
    }
    platform::Status status = platform::Status::success();
    if (saveType == SaveType::Preferences) {
        status = platform::PreferenceStore::shared().remove(RecordKey(typeName, id));
    } else {
        status = platform::FileStore::remove(filePath(typeName, id), platform::Report::Silent);
    }
    if (!status) {
        fail(status.error());
        return false;
    }
    return true;
}

// InitObject calls this after a failed load. The two kinds differ: a preference entry is copied
// and stays under its key until the next save, while a file is renamed and its old path is free at
// once.
void ObjectSaver::keepAside(SaveType saveType, std::string_view typeName, std::string_view id) {
    const std::string key = RecordKey(typeName, id);
    if (saveType == SaveType::Preferences) {
        auto& store = platform::PreferenceStore::shared();
        std::optional<std::string> text = store.get(key);
        if (!text) {
            return;
        }
        std::string aside = key + ".damaged";
        // Tries ".damaged", then ".damaged-2", ".damaged-3" and so on, so earlier copies are kept.
        // The search ends at ".damaged-999", which is then used whether or not it is free.
        for (int n = 2; store.has(aside) && n < 1000; ++n) {
            aside = key + ".damaged-" + std::to_string(n);
        }
        if (store.set(aside, *text)) {
            platform::Log::warning("the record {} is kept as {}; the next save replaces it",
                                   shown(preferenceSource(key)), shown(preferenceSource(aside)));
        }
        return;
    }
    const std::string path = filePath(typeName, id);
    if (path.empty()) {
        return;
    }
    std::string aside = path + ".damaged";
    for (int n = 2; platform::FileStore::exists(aside) && n < 1000; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        platform::Log::warning("the record '{}' is kept as '{}'; the next save replaces it",
                               platform::Utf8::escapeForLine(path),
                               platform::Utf8::escapeForLine(aside));
    } else {
        fail(fmt::format("the record '{}' cannot be kept aside as '{}': {}",
                         platform::Utf8::escapeForLine(path), platform::Utf8::escapeForLine(aside),
                         std::strerror(errno)));
    }
}

// source is filled before anything is read or parsed, so whenever a value is returned source is
// set too. LoadObject relies on that when it dereferences source for the overwrite.
std::optional<nlohmann::json> ObjectSaver::readStored(SaveType saveType, std::string_view typeName,
                                                      std::string_view id,
                                                      std::optional<std::string>& source) {
    std::string text;
    if (saveType == SaveType::Preferences) {
        std::string key = RecordKey(typeName, id);
        source = preferenceSource(key);
        std::optional<std::string> stored = platform::PreferenceStore::shared().get(key);
        if (!stored) {
            fail(*source + " is not stored");
            return std::nullopt;
        }
        text = std::move(*stored);
    } else {
        std::string path = filePath(typeName, id);
        if (path.empty()) {
            return std::nullopt;
        }
        source = path;
        // Files have a size limit on reading; the preference branch applies none here.
        platform::Result<std::string> read = platform::FileStore::readText(
            path, platform::Json::kMaxFileBytes, platform::Report::Silent);
        if (!read) {
            fail(read.error());
            return std::nullopt;
        }
        text = std::move(read.value());
    }
    // Both branches have set source by now; the paths that leave it empty have already returned.
    platform::Result<nlohmann::json> parsed = platform::Json::parse(text, *source);
    if (!parsed) {
        fail(parsed.error());
        return std::nullopt;
    }
    return std::move(parsed.value());
}

} // namespace data
