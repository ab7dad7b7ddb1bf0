// A run played with the mouse in the real window under Xvfb, recorded as
// --record does, then replayed headless: the same level lines. The hand
// lays a line and presses the fast-forward button, as a player would.
#include "WindowFixture.h"

#include "content/Levels.h"
#include "content/MainCanvas.h"
#include "content/ReplayPlayer.h"
#include "content/ReplayReader.h"
#include "content/ReplayRecorder.h"
#include "content/RunReport.h"
#include "game/Data.h"
#include "game/GameCore.h"
#include "game/SaveSystem.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace windowtest;

namespace {

std::vector<std::string> levelLines(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        text += static_cast<char>(c);
    }
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("level ", 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

} // namespace

TEST_F(WindowTest, AMouseRunInTheWindowReplaysHeadlessToTheSameLines) {
    const std::string path = data.path() + "/window.bin";
    // What the program records for a run of the game scene with seed 11.
    platform::Random::shared().setSeed(11);
    content::ReplayHeader header;
    header.version = TIDELINES_VERSION;
    header.seed = 11;
    header.levelsDigest = content::Levels::digest(content::Levels::folder());
    header.scene = "Main";
    Data progress;
    SaveSystem::LoadPlayer(progress);
    header.idLevel = progress.idLevel;
    header.playerLevel = progress.playerLevel;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::vector<std::string> recorded;
    {
        content::RunReport report(world(), out, 0, {});
        app.setAfterFrame([&report] { report.afterFrame(); });
        content::ReplayRecorder recorder(world(), path, header);
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        playMain();
        // The fast-forward button, then a line from the player's ship to the neutral.
        platform::Button* speed = content::findSpeedButton(world());
        ASSERT_NE(speed, nullptr);
        Vec2 at = windowPointOf(
            speed->object().getComponent<platform::RectTransform>()->screenPosition());
        mouseButton(SDL_MOUSEBUTTONDOWN, at);
        frame();
        mouseButton(SDL_MOUSEBUTTONUP, at);
        frames(2);
        auto& core = *world().findFirst<GameCore>();
        drag(windowPointOf(core.ships[0]->transform().position()),
             windowPointOf(core.ships[1]->transform().position()));
        ASSERT_EQ(StreamData::ship(0)->lines.size(), 1u);
        for (int i = 0; i < 3000 && !GameManager::isWin(); ++i) {
            frame();
        }
        ASSERT_TRUE(GameManager::isWin());
        frames(5);
        recorder.finish();
        app.setAfterFrame({});
        recorded = levelLines(out);
    }
    std::fclose(out);
    // The window's game scene goes, as it would with its process: its
    // singletons (the boat pool) must not serve the playback's world.
    world().system<platform::SceneManager>().add("Empty", [](platform::World&) {});
    world().system<platform::SceneManager>().load("Empty");
    frame();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].rfind("level won: index=0 player=1 ", 0), 0u) << recorded[1];

    auto replay = content::ReplayReader::read(path);
    ASSERT_TRUE(replay) << replay.error();
    ASSERT_TRUE(replay.value().complete);
    EXPECT_NE(replay.value().frames.front().screenWidth, 0);
    std::FILE* played = std::tmpfile();
    std::string error;
    ASSERT_TRUE(content::ReplayPlayer::play(replay.value(), "", played, &error)) << error;
    EXPECT_EQ(levelLines(played), recorded);
    std::fclose(played);
}
