// The report lines. The index and player level printed with a result are
// those of the level that ended, taken at its start: by the time onWin is
// raised the saved progress has already moved on.
#include "content/RunReport.h"

#include "game/GameData.h"
#include "game/GameDelegate.h"
#include "game/GameManager.h"
#include "main/GameLevel.h"
#include "management/LevelsManager.h"
#include "management/MainCanvasManager.h"
#include "platform/core/World.h"

#include <fmt/format.h>

namespace content {

namespace {

// The position of the level being played in the manager's list; the stored
// index when it cannot be found (the manager repairs an index outside the list).
int playedIndex(const GameManager& gm) {
    const auto* levels = gm.levelsManager();
    const main::GameLevel* current = management::LevelsManager::currentLevel();
    if (levels != nullptr && current != nullptr) {
        for (std::size_t i = 0; i < levels->_levels.size(); ++i) {
            if (levels->_levels[i].get() == current) {
                return static_cast<int>(i);
            }
        }
    }
    return gm.gameData() ? gm.gameData()->idLevel() : -1;
}

} // namespace

RunReport::RunReport(platform::World& world, std::FILE* out, int stopAfter,
                     std::function<void()> stop)
    : world_(world), out_(out), stopAfter_(stopAfter), stop_(std::move(stop)) {
    GameDelegate::onStart.add(GameDelegate::Handler::bind(this, &RunReport::OnStart));
    GameDelegate::onWin.add(GameDelegate::Handler::bind(this, &RunReport::OnWin));
    GameDelegate::onLose.add(GameDelegate::Handler::bind(this, &RunReport::OnLose));
}

RunReport::~RunReport() {
    GameDelegate::onStart.remove(GameDelegate::Handler::bind(this, &RunReport::OnStart));
    GameDelegate::onWin.remove(GameDelegate::Handler::bind(this, &RunReport::OnWin));
    GameDelegate::onLose.remove(GameDelegate::Handler::bind(this, &RunReport::OnLose));
}

void RunReport::OnStart() {
    const GameManager* gm = world_.findFirst<GameManager>();
    if (gm == nullptr) {
        return;
    }
    flushStart();
    index_ = playedIndex(*gm);
    player_ = gm->gameData() ? gm->gameData()->playerLevel() : 0;
    startTime_ = world_.time().time();
    startFrame_ = world_.time().frameCount();
    inLevel_ = true;
    startPending_ = true;
}

void RunReport::afterFrame() {
    flushStart();
}

void RunReport::flushStart() {
    if (!startPending_) {
        return;
    }
    startPending_ = false;
    // What the player reads on the screen; the table's text only when the
    // scene has no canvas to show it.
    std::string caption = management::MainCanvasManager::captionFor(player_);
    if (const GameManager* gm = world_.findFirst<GameManager>()) {
        if (const auto* canvas = gm->mainCanvasManager()) {
            caption = canvas->caption();
        }
    }
    print(fmt::format("level start: index={} player={} caption=\"{}\"", index_, player_, caption));
}

void RunReport::OnWin() {
    ++won_;
    result("won");
}

void RunReport::OnLose() {
    ++lost_;
    result("lost");
}

void RunReport::result(const char* what) {
    flushStart();
    double seconds = inLevel_ ? world_.time().time() - startTime_ : 0.0;
    long long frames = inLevel_ ? world_.time().frameCount() - startFrame_ : 0;
    inLevel_ = false;
    lastResultSeconds_ = seconds;
    print(fmt::format("level {}: index={} player={} time={:.1f} frames={}", what, index_, player_,
                      seconds, frames));
    if (stopAfter_ > 0 && results() >= stopAfter_ && stop_) {
        stop_();
    }
}

void RunReport::printSummary(double wallSeconds) {
    flushStart();
    print(fmt::format("summary: levels={} won={} lost={} frames={} game_time={:.1f} "
                      "wall_time={:.2f}",
                      results(), won_, lost_, world_.time().frameCount(), world_.time().time(),
                      wallSeconds));
}

void RunReport::print(const std::string& line) {
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

} // namespace content
