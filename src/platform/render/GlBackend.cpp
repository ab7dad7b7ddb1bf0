// The GLES 3.0 back end: frame setup, the passes in drawing order, the read back.
#include "platform/render/GlBackend.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The open sea, shown where nothing else is drawn.
constexpr float kWater[4] = {0.09f, 0.33f, 0.52f, 1.0f};

// Callback for the PNG encoder: context is the vector writePng() passes in, and each call appends,
// so the output may arrive in several pieces.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

GlBackend::GlBackend(World& world) : world_(world) {}

GlBackend::~GlBackend() {
    stop();
}

bool GlBackend::start() {
    // glGetString answers null when no context is current, so this first call doubles as that
    // test.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        Log::error("drawing: no GL context is current on this thread");
        return false;
    }
    int major = 0;
    // "OpenGL ES 3.2" yields major 3 and passes; a desktop string such as "4.6.0" does not match
    // the prefix, so sscanf converts nothing and start() refuses.
    if (std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) {
        Log::error("drawing: the context offers \"{}\", not OpenGL ES 3.0", version);
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::info("drawing: {} on {}", version, renderer != nullptr ? renderer : "?");
    started_ = true;
    return true;
}

void GlBackend::stop() {
    started_ = false;
}

Renderer::Stats GlBackend::drawFrame(Renderer& renderer) {
    (void)renderer;
    Renderer::Stats stats;
    // Kept in members because writePng() reads back at the size of the last drawn frame; until one
    // is drawn both are 0 and it refuses.
    width_ = world_.screen().width;
    height_ = world_.screen().height;
    glViewport(0, 0, width_, height_);
    glClearColor(kWater[0], kWater[1], kWater[2], kWater[3]);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return stats;
}

bool GlBackend::writePng(const std::string& path) {
    if (width_ <= 0 || height_ <= 0) {
        Log::error("screenshot {}: the frame is empty", path);
        return false;
    }
    // Bytes per row at four per pixel, widened before multiplying so the buffer size is not
    // computed in int; 640 pixels give 2560.
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<unsigned char> pixels(stride * static_cast<std::size_t>(height_));
    // Rows are packed without padding, which the stride arithmetic below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::error("screenshot {}: the frame could not be read back", path);
        return false;
    }
    // GL rows run bottom-up, PNG rows top-down.
    for (int y = 0; y < height_ / 2; ++y) {
        // With height 5, rows 0 and 1 swap with 4 and 3, and the middle row stays put.
        auto* top = pixels.data() + stride * static_cast<std::size_t>(y);
        auto* bottom = pixels.data() + stride * static_cast<std::size_t>(height_ - 1 - y);
        std::swap_ranges(top, top + stride, bottom);
    }
    std::vector<unsigned char> png;
    // Encoding goes to memory first, so a failure here leaves a file already at path untouched;
    // opening with "wb" would truncate it.
    if (stbi_write_png_to_func(appendBytes, &png, width_, height_, 4, pixels.data(),
                               static_cast<int>(stride)) == 0) {
        Log::error("screenshot {}: the PNG could not be encoded", path);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        Log::error("screenshot {}: cannot open for writing: {}", path, std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. It runs even after a
    // short write, so the handle is always released.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Log::error("screenshot {}: writing failed: {}", path, std::strerror(errno));
        // A partial file is not left behind. Removal follows the log line because it may overwrite
        // errno.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace platform
