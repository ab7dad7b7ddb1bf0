// The last drawn frame as a PNG file, written through the file store (never
// half a file): the program's --screenshot, the tests and tools.
#pragma once

#include <string>

namespace platform {

class Renderer;

class Screenshot {
public:
    // False, with an error log line naming the path and the reason, when
    // nothing was drawn or the file cannot be written.
    static bool write(Renderer& renderer, const std::string& path);
};

} // namespace platform
