// The GL back end in an offscreen context: starting and stopping, the frame
// statistics, and the PNG read back (a valid picture, or a logged failure).
#include "BrowserSkip.h"
#include "platform/app/Screenshot.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Pixels.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace platform;

namespace {

// Takes the renderer through its states: no back end, a start that fails, and a full run of start,
// draw, write and stop. Logged failures are checked by their text as well as by the returned
// false, so the LogCapture has to exist before the call it watches. Pictures go to paths from
// tempFile, which puts the process id in the name so that test processes running at once do not
// share a file.
std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("tidelines-render-" + std::to_string(::getpid()) + "-" + name);
}

TEST(OffscreenDraw, HeadlessRendererHasNoGlAndWritesNoPicture) {
    World world;
    auto& renderer = world.system<Renderer>();
    EXPECT_FALSE(renderer.hasBackend());
    renderer.draw();
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    LogCapture log;
    const auto path = tempFile("none.png");
    EXPECT_FALSE(Screenshot::write(renderer, path.string()));
    EXPECT_TRUE(log.contains(LogLevel::Error, path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    renderer.stop(); // never started: nothing to do
}

TEST(OffscreenDraw, StartGlWithoutContextFailsWithReason) {
    SKIP_IN_BROWSER(kNoGlInBrowser);
    World world;
    LogCapture log;
    EXPECT_FALSE(world.system<Renderer>().start(RenderBackend::gles()));
    EXPECT_FALSE(world.system<Renderer>().hasBackend());
    EXPECT_TRUE(log.contains(LogLevel::Error, "no GL context"));
}

TEST(OffscreenDraw, OffscreenContextRefusesEmptySize) {
    OffscreenContext gl;
    LogCapture log;
    EXPECT_FALSE(gl.create(0, 10));
    EXPECT_FALSE(gl.valid());
    EXPECT_TRUE(log.contains(LogLevel::Error, "0 x 10"));
}

TEST(OffscreenDraw, WritesTheFrameAsPng) {
    SKIP_IN_BROWSER(kNoGlInBrowser);
    World world;
    world.screen().width = 64;
    world.screen().height = 48;
    OffscreenContext gl;
    // An ASSERT, since everything below needs the context. The gl object is declared after the
    // world and so is destroyed before it, which is why the renderer is stopped by hand at the
    // end.
    ASSERT_TRUE(gl.create(64, 48)) << gl.error();
    auto& renderer = world.system<Renderer>();
    ASSERT_TRUE(renderer.start(gl.backend()));
    EXPECT_TRUE(renderer.hasBackend());
    LogCapture log;
    const auto early = tempFile("early.png");
    EXPECT_FALSE(Screenshot::write(renderer, early.string())) << "nothing drawn yet";
    renderer.draw();
    const auto path = tempFile("frame.png");
    ASSERT_TRUE(Screenshot::write(renderer, path.string()));
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 each for width (at 16) and height (at 20).
    std::string head(24, '\0');
    in.read(head.data(), 24);
    // Byte 0 of the signature is not a letter, so the name starts at 1.
    EXPECT_EQ(head.substr(1, 3), "PNG");
    // IHDR: width and height, big-endian, after the 8-byte signature and chunk header.
    auto be32 = [&](int at) {
        // The casts keep a byte of 128 or more from being sign-extended where char is signed.
        // Bytes 0, 0, 0, 48 give 48.
        return (static_cast<unsigned char>(head[at]) << 24) |
               (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) |
               static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 64);
    EXPECT_EQ(be32(20), 48);
    std::filesystem::remove(path);

    // A frame has been drawn by now, so this failure comes from the path and not from a missing
    // picture.
    const std::string unwritable = "/nonexistent-folder/frame.png";
    EXPECT_FALSE(Screenshot::write(renderer, unwritable));
    EXPECT_TRUE(log.contains(LogLevel::Error, unwritable));
    renderer.stop();
    EXPECT_FALSE(renderer.hasBackend());
}

} // namespace
