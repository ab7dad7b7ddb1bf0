// The built-in player (--bot): plays the player's side through the scripted
// pointer only, as a person would. It looks at what a player sees (each
// ship's side, count, position and the lines drawn from it), presses on one
// of its ships, drags to a target and releases; swipes across its own lines
// to cut them when they no longer serve; and presses the buttons of the win,
// lose and menu screens. It never calls the game's operations.
#pragma once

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
    explicit Bot(platform::World& world, std::uint64_t seed = 1);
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
    // in skip are not chosen again (no gesture reaches them).
    static std::optional<Move> decide(const std::vector<Ship>& ships, platform::Random& random,
                                      const std::vector<Move>& skip = {});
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

private:
    void think();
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
