// Harness of the MS-NRBF reader (the progress file's format): any bytes are read
// without a crash or a read outside them, and whatever is accepted writes back to
// a message that reads again to the same bytes.
#include "FuzzInput.h"

#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::span<const std::uint8_t> bytes(data, size);
    platform::Result<platform::NrbfClass> read = platform::NrbfReader::read(bytes);
    // The progress file's own reading path, with its name checks.
    platform::Result<platform::NrbfClass> progress =
        platform::NrbfReader::readClass(bytes, "Tidelines", "Data");
    if (!read) {
        fuzz::require(!read.error().empty(), "a refusal gives its reason");
        fuzz::require(!progress, "readClass refuses what read refuses");
        return 0;
    }
    std::vector<std::uint8_t> written = platform::NrbfWriter::write(*read);
    platform::Result<platform::NrbfClass> again = platform::NrbfReader::read(written);
    fuzz::require(static_cast<bool>(again), "what was accepted, written back, reads again");
    fuzz::require(platform::NrbfWriter::write(*again) == written,
                  "reading what was written back gives the same message");
    return 0;
}
