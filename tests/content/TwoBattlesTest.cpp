// Two battle worlds of one level and seed in one process, stepped alternately
// with a bot playing each: frame by frame, each keeps the side counts of one
// battle stepped alone (the game's registries, pool and flags are per world).
#include "content/Bot.h"
#include "content/Levels.h"
#include "content/MainScene.h"
#include "game/GameManager.h"
#include "game/PoolManager.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDirectory.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bot wins the level in about 1,600 frames; the next one starts after the panel.
constexpr int kFrames = 2400;

class Battle {
public:
    explicit Battle(const content::LevelFile& level) {
        world_.random().setSeed(5);
        auto& scenes = world_.system<platform::SceneManager>();
        scenes.add("Battle", [level](platform::World& w) {
            content::buildMainScene(w, std::vector<content::LevelFile>{level});
        });
        scenes.load("Battle");
        platform::World::Running running(world_);
        bot_ = std::make_unique<content::Bot>(world_, 3);
    }

    // One frame, then the ships per side and the boats each side holds.
    std::string frame() {
        app_.loop().runFrame(1.0 / 60.0);
        // The bot and the reads below ask for the current world: this one.
        platform::World::Running running(world_);
        bot_->afterFrame();
        int ships[3] = {0, 0, 0};
        int boats[3] = {0, 0, 0};
        for (const auto& ref : *StreamData::shipIDs) {
            if (const ShipID* s = ref.get()) {
                const auto side = static_cast<std::size_t>(sideIndex(s->currType));
                ++ships[side];
                boats[side] += s->count;
            }
        }
        std::string out;
        for (int i = 0; i < 3; ++i) {
            out += std::to_string(ships[i]) + "/" + std::to_string(boats[i]) + " ";
        }
        return out + (GameManager::isWin() ? "won" : "") + (GameManager::isLost() ? "lost" : "");
    }

    platform::World& world() { return world_; }

private:
    platform::Application app_;
    platform::World& world_ = app_.world();
    std::unique_ptr<content::Bot> bot_;
};

class TwoBattlesTest : public ::testing::Test {
protected:
    TwoBattlesTest() {
        platform::Log::setQuiet(true);
        platform::DataDirectory::setOverride(data.str());
        content::resetMainAssets();
    }
    ~TwoBattlesTest() override {
        platform::DataDirectory::setOverride("");
        platform::Log::setQuiet(false);
    }

    content::LevelFile level() {
        auto levels = content::Levels::loadFolder(content::Levels::defaultFolder());
        EXPECT_GE(levels.size(), 6u);
        return levels.at(5);
    }

    TempFolder data;
};

TEST_F(TwoBattlesTest, AlternatelySteppedBattlesEachMatchOneSteppedAlone) {
    const content::LevelFile lvl = level();
    std::vector<std::string> alone;
    {
        Battle solo(lvl);
        for (int i = 0; i < kFrames; ++i) {
            alone.push_back(solo.frame());
        }
    }
    ASSERT_NE(std::find_if(alone.begin(), alone.end(),
                           [](const std::string& s) { return s.ends_with("won"); }),
              alone.end())
        << "the bot wins the level";

    Battle first(lvl);
    Battle second(lvl);
    for (int i = 0; i < kFrames; ++i) {
        const std::string a = first.frame();
        const std::string b = second.frame();
        ASSERT_EQ(a, alone[static_cast<std::size_t>(i)]) << "first battle, frame " << i;
        ASSERT_EQ(b, alone[static_cast<std::size_t>(i)]) << "second battle, frame " << i;
    }
    EXPECT_NE(PoolManager::SI.in(first.world()).get(), PoolManager::SI.in(second.world()).get())
        << "each battle has its own pool";
}

} // namespace
