// The built-in player (--bot): plays the player's side through the scripted
// pointer only, as a person would. It looks at what a player sees (each
// ship's side, count, position and the lines drawn from it), presses on one
// of its ships, drags to a target and releases; swipes across its own lines
// to cut them when they no longer serve; and presses the buttons of the win,
// lose and menu screens. It never calls the game's operations. A level
// that has gone on for ten game minutes without a result is given up and
// restarted through the pause board, as a person stuck in a standoff would.
#pragma once

#include "content/BotStyle.h"
#include "platform/core/Random.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform {
class Button;
class RectTransform;
class ScriptedPointer;
class World;
} // namespace platform

namespace content {

class Bot {
public:
    // One ship as the player sees it. lineTargets: the ships its lines point to.
    struct Ship {
        platform::Vec3 world{0.0f};
        int side = 0; // Player 0, Red 1, Gray 2
        int count = 0;
        std::vector<int> lineTargets;
    };

    // The pointer for one frame.
    struct PointerFrame {
        platform::Vec2 position{0.0f};
        bool down = false;
        bool held = false;
        bool up = false;
    };

    // A decision: lay a line from one ship to another, or cut a line.
    struct Move {
        enum Kind { Lay, Cut } kind = Lay;
        int from = -1;
        int to = -1;
    };

    // While a bot plays, the first level's hint stays away.
    explicit Bot(platform::World& world, std::uint64_t seed = 1, const BotStyle& style = {});
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Called after every frame: decides and scripts the pointer for the next one.
    void afterFrame();

    // --- the bot's judgement, from what it sees (public for tests) ---
    // Lines a ship of this count may hold (the badge shows them as dots).
    static int linesFor(int count);
    // Whether the segment between two ships passes through a third one.
    static bool blocked(const std::vector<Ship>& ships, int from, int to);
    // The next move, or none when every ship is busy as it should be. Cuts
    // in skip are not chosen again (no gesture reaches them); lines in avoid
    // are not laid.
    static std::optional<Move> decide(const std::vector<Ship>& ships, platform::Random& random,
                                      const std::vector<Move>& skip = {},
                                      const BotStyle& style = {},
                                      const std::vector<Move>& avoid = {});
    // A point on the water from which a tap or swipe start does not land near
    // one of the player's ships (a press there would start a line instead).
    static bool clearOfPlayerShips(const std::vector<Ship>& ships, platform::Vec3 point);

    // Whether no line but from->to passes within kLineClearance of the point.
    static bool clearOfOtherLines(const std::vector<Ship>& ships, platform::Vec3 point, int from,
                                  int to);

    // Game seconds between two decisions while a level is playing.
    static constexpr float kThinkSeconds = 0.5f;
    // A third ship closer than this to a line's path blocks it (world units).
    static constexpr float kBlockRadius = 1.8f;
    // The battle's selection radius: a press nearer a player ship starts a line.
    static constexpr float kSelectRadius = 4.0f;
    // A line's cutting volume reaches half a unit to each side (world units).
    static constexpr float kLineClearance = 1.0f;
    // Game seconds a line the game refused is not drawn again.
    static constexpr double kRefusedSeconds = 15.0;
    // Game seconds without a result after which a level is given up.
    static constexpr double kGiveUpSeconds = 600.0;

    // The give-up time (a seam for the tests, which cannot wait ten minutes).
    void setGiveUpSeconds(double seconds) { giveUpSeconds_ = seconds; }
    // Levels given up and restarted so far.
    int restarts() const { return restarts_; }

private:
    // An attacking line being watched for progress: its target's fewest boats and since when.
    struct Watch {
        int from = -1;
        int to = -1;
        int fewest = 0;
        double since = 0.0;
    };
    struct Avoided {
        Move move;
        double until = 0.0;
    };
    enum class GiveUp { No, Pausing, Restarting };

    void think();
    // Updates the watches; the first line that made no progress for the
    // style's stale time, if any.
    std::optional<Move> staleLine(const std::vector<Ship>& ships, double now);
    // Presses pause, then the board's RESTART; true while it is under way.
    bool giveUp(double now);
    // Schedules a tap or swipe that cuts the move's line; false when every
    // gesture would start near one of the player's ships.
    bool cut(const std::vector<Ship>& ships, const Move& move);
    void pressButton(platform::Vec2 screen);
    void drag(platform::Vec2 from, platform::Vec2 to, int frames);
    void queueIdle(int frames);
    void feed(const PointerFrame& frame);
    std::vector<Ship> look() const;
    std::optional<platform::Vec2> toScreen(platform::Vec3 world) const;
    // Whether a shown button (pause, fast-forward) covers the point: a press
    // there would be the button's, so the bot starts no gesture there.
    bool onButton(platform::Vec2 screen);
    // The screen point of the button a player would press now: the win
    // panel's next, the lose panel's replay or the menu's play.
    std::optional<platform::Vec2> visibleButton() const;

    platform::World& world_;
    platform::Random random_;
    BotStyle style_;
    double giveUpSeconds_ = kGiveUpSeconds;
    double levelStart_ = 0.0;
    bool wasPlaying_ = false;
    GiveUp giveUp_ = GiveUp::No;
    int giveUpFrames_ = 0;
    int restarts_ = 0;
    std::vector<Watch> watches_;
    std::vector<Avoided> avoided_;
    // The line the last gesture drew, checked at the next decision.
    std::optional<Move> laid_;
    platform::ScriptedPointer& pointer_;
    std::deque<PointerFrame> script_;
    double nextThink_ = 0.0;
    int idleFrames_ = 0;
    platform::Vec2 lastPosition_{0.0f};
    // The shown buttons' rectangles, gathered once per frame: looking them up
    // in the scene for every candidate point cost more than the thinking.
    std::vector<const platform::RectTransform*> buttons_;
    std::vector<platform::Button*> found_;
    long long buttonsFrame_ = -1;
};

} // namespace content
