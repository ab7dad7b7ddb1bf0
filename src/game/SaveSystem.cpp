// The progress file on disk: the record mapped onto one NRBF class and back.
#include "game/SaveSystem.h"

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <cstdint>
#include <optional>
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

// The record in the class, or the reason it is not a Data record.
std::optional<Data> fromClass(const platform::NrbfClass& c, std::string& error) {
    auto idLevel = c.get<std::int32_t>("idLevel");
    auto playerLevel = c.get<std::int32_t>("playerLevel");
    auto randomLevels = c.get<bool>("randomLevels");
    for (const std::string* e : {&idLevel.error(), &playerLevel.error(), &randomLevels.error()}) {
        if (!e->empty()) {
            error = *e;
            return std::nullopt;
        }
    }
    return Data{idLevel.value(), playerLevel.value(), randomLevels.value()};
}

} // namespace

namespace {

std::string& fileNameSlot() {
    static std::string name = SaveSystem::kDefaultFileName;
    return name;
}

} // namespace

void SaveSystem::setFileName(std::string name) {
    fileNameSlot() = name.empty() ? std::string(kDefaultFileName) : std::move(name);
}

const std::string& SaveSystem::fileName() {
    return fileNameSlot();
}

std::string SaveSystem::playerPath() {
    return platform::DataDirectory::path() + "/" + fileNameSlot();
}

bool SaveSystem::SavePlayer(const Data& data) {
    return SavePlayer(data, fileNameSlot());
}

bool SaveSystem::SavePlayer(const Data& data, const std::string& fileName) {
    auto bytes = platform::NrbfWriter::write(toClass(data));
    return platform::FileStore::writeBinary(platform::DataDirectory::path() + "/" + fileName, bytes)
        .ok();
}

void SaveSystem::LoadPlayer(Data& data) {
    LoadPlayer(data, fileNameSlot());
}

void SaveSystem::LoadPlayer(Data& data, const std::string& fileName) {
    const std::string path = platform::DataDirectory::path() + "/" + fileName;
    if (!platform::FileStore::exists(path)) {
        data.Reset();
        SavePlayer(data, fileName);
        return;
    }
    std::string reason;
    auto bytes = platform::FileStore::readBinary(path, kMaxFileBytes, platform::Report::Silent);
    if (!bytes) {
        reason = bytes.error();
    } else if (auto parsed =
                   platform::NrbfReader::readClass(bytes.value(), kLibraryShortName, kClassName);
               !parsed) {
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
