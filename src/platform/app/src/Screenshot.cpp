// Encoding by the renderer, writing by the file store.
#include "platform/app/Screenshot.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/storage/FileStore.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Encodes the renderer's picture to PNG in memory, then hands the bytes to the file store. An
// encoding failure returns before the store is called, so it leaves the path alone. Either failure
// is logged with the path and gives false.
bool Screenshot::write(Renderer& renderer, const std::string& path) {
    std::vector<unsigned char> png;
    const std::string reason = renderer.encodePng(png);
    if (!reason.empty()) {
        Log::error("screenshot {}: {}", path, reason);
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data());
    const Status written = FileStore::writeBinary(
        path, std::span<const std::uint8_t>(bytes, png.size()), Report::Silent);
    if (!written) {
        Log::error("screenshot {}: {}", path, written.error());
        return false;
    }
    return true;
}

} // namespace platform
