// The progress file on disk: the record mapped onto one NRBF class and back.
#include "game/SaveSystem.h"

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

// The real file is about 150 bytes; anything far larger is not ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

platform::NrbfClass toClass(const Data& data) {
    platform::NrbfClass c;
    c.libraryName = SaveSystem::kLibraryName;
    c.className = SaveSystem::kClassName;
    c.members = {{"idLevel", data.idLevel},
                 {"playerLevel", data.playerLevel},
                 {"randomLevels", data.randomLevels}};
    return c;
}

template <class T>
bool member(const platform::NrbfClass& c, const char* name, T& out, std::string& error) {
    const auto* m = c.find(name);
    if (m == nullptr) {
        error = fmt::format("the field {} is missing", name);
        return false;
    }
    if (!std::holds_alternative<T>(m->value)) {
        error =
            fmt::format("the field {} is {}, not {}", name, platform::NrbfClass::typeName(m->value),
                        std::is_same_v<T, bool> ? "Boolean" : "Int32");
        return false;
    }
    out = std::get<T>(m->value);
    return true;
}

// The record in the class, or the reason it is not a Data record of ours.
std::optional<Data> fromClass(const platform::NrbfClass& c, std::string& error) {
    if (c.libraryName != SaveSystem::kLibraryName) {
        error = fmt::format("the library is {}, not \"{}\"",
                            platform::NrbfReader::quoted(c.libraryName), SaveSystem::kLibraryName);
        return std::nullopt;
    }
    if (c.className != SaveSystem::kClassName) {
        error = fmt::format("the root class is {}, not \"{}\"",
                            platform::NrbfReader::quoted(c.className), SaveSystem::kClassName);
        return std::nullopt;
    }
    Data d;
    if (!member(c, "idLevel", d.idLevel, error) ||
        !member(c, "playerLevel", d.playerLevel, error) ||
        !member(c, "randomLevels", d.randomLevels, error)) {
        return std::nullopt;
    }
    return d;
}

} // namespace

std::string SaveSystem::playerPath() {
    return platform::DataDirectory::path() + "/player.data";
}

bool SaveSystem::SavePlayer(const Data& data) {
    auto bytes = platform::NrbfWriter::write(toClass(data));
    return platform::FileStore::writeBinary(playerPath(), bytes).ok();
}

void SaveSystem::LoadPlayer(Data& data) {
    const std::string path = playerPath();
    if (!platform::FileStore::exists(path)) {
        data.Reset();
        SavePlayer(data);
        return;
    }
    std::string reason;
    auto bytes = platform::FileStore::readBinary(path, kMaxFileBytes, platform::Report::Silent);
    if (!bytes) {
        reason = bytes.error();
    } else if (auto parsed = platform::NrbfReader::read(bytes.value()); !parsed) {
        reason = parsed.error();
    } else if (auto record = fromClass(parsed.value(), reason)) {
        data = *record;
        return;
    }
    // Left as it is: the player's progress may still be recovered from it; the
    // next save replaces it.
    platform::Log::error("cannot read the progress file '{}': {}; starting from the defaults", path,
                         reason);
    data.Reset();
}
