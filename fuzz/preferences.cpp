// Harness of the preference store opened on a file of any bytes: it opens (using
// the file, setting it aside as damaged, or falling back to memory), and whatever
// it opened on answers reads and takes writes; a store that says it is persistent
// keeps what was written when opened again.
#include "FuzzInput.h"

#include "platform/storage/PreferenceStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

// One folder per process, removed at exit: parallel runs never share a file. Kept
// on the heap so it still exists when the exit handler runs.
const std::string& folder() {
    static const std::string* path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidelines-fuzz-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            fuzz::broken("cannot create a temporary folder");
        }
        return new std::string(pattern);
    }();
    static const bool cleanUp = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*path, ignored);
        });
        return true;
    }();
    (void)cleanUp;
    return *path;
}

void emptyFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    emptyFolder();
    const std::string path = folder() + "/" + platform::PreferenceStore::kFileName;
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool persistent = false;
    {
        platform::PreferenceStore store(path);
        persistent = store.persistent();
        // Whatever keys the file holds: reads answer, they do not crash.
        (void)store.get("engine.coin.Data");
        (void)store.has("store.Data");
        fuzz::require(static_cast<bool>(store.set("fuzz.key", "a value")), "a write succeeds");
        fuzz::require(store.get("fuzz.key") == std::optional<std::string>("a value"),
                      "a written value reads back");
        fuzz::require(static_cast<bool>(store.remove("store.Data")), "a delete succeeds");
        fuzz::require(!store.has("store.Data"), "a deleted key is gone");
    }
    if (persistent) {
        platform::PreferenceStore again(path);
        fuzz::require(again.persistent(), "a store that was persistent opens persistent again");
        fuzz::require(again.get("fuzz.key") == std::optional<std::string>("a value"),
                      "a persistent store keeps what was written");
    }
    return 0;
}
