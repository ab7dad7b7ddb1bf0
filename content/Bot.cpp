// The bot's eyes (the ships, lines and buttons on the screen), its judgement
// (which line to lay or cut next) and its hand (a scripted pointer gesture).
#include "content/Bot.h"

#include "content/MainCanvas.h"
#include "game/FirstLineHint.h"
#include "game/GameManager.h"
#include "game/LineID.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content {

namespace {

constexpr int kPlayer = 0;
constexpr int kRed = 1;
constexpr int kGray = 2;

// The point of segment a-b nearest to p, on the water plane.
float distanceToSegment(platform::Vec3 p, platform::Vec3 a, platform::Vec3 b) {
    platform::Vec2 P(p.x, p.z), A(a.x, a.z), B(b.x, b.z);
    platform::Vec2 ab = B - A;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(P - A, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(P - (A + t * ab));
}

bool hasLine(const Bot::Ship& s, int to) {
    return std::find(s.lineTargets.begin(), s.lineTargets.end(), to) != s.lineTargets.end();
}

// Red lines aimed at the ship: the player can see them being drawn at it.
int redLinesAt(const std::vector<Bot::Ship>& ships, int target) {
    int n = 0;
    for (const auto& s : ships) {
        if (s.side == kRed && hasLine(s, target)) {
            ++n;
        }
    }
    return n;
}

int playerLinesAt(const std::vector<Bot::Ship>& ships, int target) {
    int n = 0;
    for (const auto& s : ships) {
        if (s.side == kPlayer && hasLine(s, target)) {
            ++n;
        }
    }
    return n;
}

} // namespace

int Bot::linesFor(int count) {
    return count <= 9 ? 1 : (count <= 29 ? 2 : 3);
}

bool Bot::blocked(const std::vector<Ship>& ships, int from, int to) {
    for (int i = 0; i < static_cast<int>(ships.size()); ++i) {
        if (i == from || i == to) {
            continue;
        }
        auto k = static_cast<std::size_t>(i);
        if (distanceToSegment(ships[k].world, ships[static_cast<std::size_t>(from)].world,
                              ships[static_cast<std::size_t>(to)].world) < kBlockRadius) {
            return true;
        }
    }
    return false;
}

bool Bot::clearOfOtherLines(const std::vector<Ship>& ships, platform::Vec3 point, int from,
                            int to) {
    for (int s = 0; s < static_cast<int>(ships.size()); ++s) {
        const Ship& S = ships[static_cast<std::size_t>(s)];
        for (int t : S.lineTargets) {
            if ((s == from && t == to) || t < 0 || t >= static_cast<int>(ships.size())) {
                continue;
            }
            if (distanceToSegment(point, S.world, ships[static_cast<std::size_t>(t)].world) <
                kLineClearance) {
                return false;
            }
        }
    }
    return true;
}

bool Bot::clearOfPlayerShips(const std::vector<Ship>& ships, platform::Vec3 point) {
    for (const auto& s : ships) {
        platform::Vec2 d(s.world.x - point.x, s.world.z - point.z);
        if (s.side == kPlayer && glm::length(d) < kSelectRadius + 0.5f) {
            return false;
        }
    }
    return true;
}

std::optional<Bot::Move> Bot::decide(const std::vector<Ship>& ships, platform::Random& random,
                                     const std::vector<Move>& skip, const BotStyle& style,
                                     const std::vector<Move>& avoid) {
    const int n = static_cast<int>(ships.size());
    auto at = [&](int i) -> const Ship& { return ships[static_cast<std::size_t>(i)]; };
    bool anyOther =
        std::any_of(ships.begin(), ships.end(), [](const Ship& s) { return s.side != kPlayer; });
    if (!anyOther) {
        return std::nullopt;
    }

    // A line to a ship that is ours now only feeds it (unless that ship is
    // under attack and still weak).
    auto feedsOnly = [&](int t) {
        return t >= 0 && t < n && at(t).side == kPlayer &&
               !(redLinesAt(ships, t) > 0 && at(t).count < style.guardBelow);
    };
    auto skipped = [&](int s, int t) {
        return std::any_of(skip.begin(), skip.end(), [&](const Move& m) {
            return m.kind == Move::Cut && m.from == s && m.to == t;
        });
    };
    auto avoided = [&](int s, int t) {
        return std::any_of(avoid.begin(), avoid.end(),
                           [&](const Move& m) { return m.from == s && m.to == t; });
    };
    for (int s = 0; s < n; ++s) {
        if (at(s).side != kPlayer) {
            continue;
        }
        for (int t : at(s).lineTargets) {
            if (feedsOnly(t) && !skipped(s, t)) {
                return Move{Move::Cut, s, t};
            }
        }
    }

    // Lay: the strongest free ship first, at the cheapest target in sight.
    std::vector<int> order;
    for (int s = 0; s < n; ++s) {
        if (at(s).side == kPlayer) {
            order.push_back(s);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return at(a).count > at(b).count; });
    for (int s : order) {
        const Ship& S = at(s);
        int used = static_cast<int>(S.lineTargets.size());
        if (used >= linesFor(S.count)) {
            continue;
        }
        // Lines that only feed our own ships do not count as sending boats.
        int useful = 0;
        for (int t : S.lineTargets) {
            useful += feedsOnly(t) ? 0 : 1;
        }
        int best = -1;
        float bestScore = std::numeric_limits<float>::max();
        for (int t = 0; t < n; ++t) {
            const Ship& T = at(t);
            if (t == s || hasLine(S, t) || blocked(ships, s, t) || avoided(s, t)) {
                continue;
            }
            float dist = glm::length(T.world - S.world);
            float score = 0.0f;
            if (T.side == kPlayer) {
                // Reinforce only a ship that is being taken, and never back
                // along a line it already holds to us.
                if (hasLine(T, s) || redLinesAt(ships, t) == 0 || T.count >= style.reinforceBelow) {
                    continue;
                }
                score = -20.0f + 0.2f * dist;
            } else {
                // A spare line (the ship already sends boats) splits its waves:
                // only worth it for a neutral that falls at once.
                if (useful > 0 && !(T.side == kGray && T.count <= style.spareNeutralMax)) {
                    continue;
                }
                // A ship that waits to grow before its first attack.
                if (useful == 0 && S.count < style.attackFrom) {
                    continue;
                }
                score = style.countWeight * static_cast<float>(T.count) + style.distWeight * dist;
                if (T.side == kRed) {
                    score += style.redPenalty;
                }
                score -= style.joinBonus * static_cast<float>(playerLinesAt(ships, t));
            }
            score += random.range(0.0f, style.jitter);
            if (score < bestScore) {
                bestScore = score;
                best = t;
            }
        }
        if (best >= 0) {
            return Move{Move::Lay, s, best};
        }
    }
    return std::nullopt;
}

Bot::Bot(platform::World& world, std::uint64_t seed, const BotStyle& style)
    : world_(world), random_(seed), style_(style),
      pointer_(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
    FirstLineHint::suppressed.in(world_) = true;
}

Bot::~Bot() {
    FirstLineHint::suppressed.in(world_) = false;
}

void Bot::feed(const PointerFrame& frame) {
    // Scheduled now, applied when the next frame polls the pointer.
    if (frame.down) {
        pointer_.press(frame.position);
    } else if (frame.up) {
        pointer_.release(frame.position);
    } else {
        pointer_.moveTo(frame.position);
    }
}

void Bot::queueIdle(int frames) {
    for (int i = 0; i < frames; ++i) {
        script_.push_back(
            PointerFrame{script_.empty() ? platform::Vec2(0.0f) : script_.back().position});
    }
}

void Bot::drag(platform::Vec2 from, platform::Vec2 to, int frames) {
    PointerFrame press{from, true, true, false};
    script_.push_back(press);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        script_.push_back(PointerFrame{from + (to - from) * t, false, true, false});
    }
    // Rest on the target so the last evaluated preview is the one released.
    script_.push_back(PointerFrame{to, false, true, false});
    script_.push_back(PointerFrame{to, false, false, true});
    queueIdle(2);
}

void Bot::pressButton(platform::Vec2 screen) {
    script_.push_back(PointerFrame{screen, true, true, false});
    script_.push_back(PointerFrame{screen, false, true, false});
    script_.push_back(PointerFrame{screen, false, false, true});
    queueIdle(2);
}

std::vector<Bot::Ship> Bot::look() const {
    std::vector<Ship> ships;
    ships.reserve(StreamData::shipIDs->size());
    for (const auto& ref : *StreamData::shipIDs) {
        Ship seen;
        if (const ShipID* id = ref.get()) {
            seen.world = id->transform().position();
            seen.side = sideIndex(id->currType);
            seen.count = id->count;
            for (const auto& line : id->lines) {
                if (const LineID* l = line.get()) {
                    seen.lineTargets.push_back(l->endShip);
                }
            }
        } else {
            // A ship gone from the screen: nothing to aim at.
            seen.side = kPlayer;
            seen.world = platform::Vec3(1.0e6f);
        }
        ships.push_back(std::move(seen));
    }
    return ships;
}

std::optional<platform::Vec2> Bot::toScreen(platform::Vec3 world) const {
    const platform::Camera* cam = platform::Camera::main();
    if (cam == nullptr) {
        return std::nullopt;
    }
    platform::Vec3 p = cam->worldToScreenPoint(world);
    if (p.z <= 0.0f) {
        return std::nullopt;
    }
    return platform::Vec2(p.x, p.y);
}

std::optional<Bot::Move> Bot::staleLine(const std::vector<Ship>& ships, double now) {
    std::vector<Watch> kept;
    std::optional<Move> stale;
    const int n = static_cast<int>(ships.size());
    for (int s = 0; s < n; ++s) {
        const Ship& S = ships[static_cast<std::size_t>(s)];
        if (S.side != kPlayer) {
            continue;
        }
        for (int t : S.lineTargets) {
            if (t < 0 || t >= n || ships[static_cast<std::size_t>(t)].side == kPlayer) {
                continue;
            }
            const int count = ships[static_cast<std::size_t>(t)].count;
            auto found = std::find_if(watches_.begin(), watches_.end(),
                                      [&](const Watch& w) { return w.from == s && w.to == t; });
            Watch w = found != watches_.end() ? *found : Watch{s, t, count, now};
            if (count < w.fewest) {
                w.fewest = count;
                w.since = now;
            }
            if (!stale && now - w.since > static_cast<double>(style_.staleSeconds)) {
                stale = Move{Move::Cut, s, t};
            }
            kept.push_back(w);
        }
    }
    // Lines gone (cut, or their ship captured) are watched afresh when laid again.
    watches_ = std::move(kept);
    return stale;
}

void Bot::think() {
    std::vector<Ship> ships = look();
    const double now = world_.time().time();
    if (now - levelStart_ < static_cast<double>(style_.openingWait)) {
        return;
    }
    std::erase_if(avoided_, [now](const Avoided& a) { return a.until <= now; });
    if (laid_) {
        // The line last drawn is not there: the game refused it (a ship in
        // the way, a line back). Drawing it again would only be refused again.
        const auto from = static_cast<std::size_t>(laid_->from);
        if (from < ships.size() && ships[from].side == kPlayer &&
            !hasLine(ships[from], laid_->to)) {
            avoided_.push_back(Avoided{*laid_, now + kRefusedSeconds});
        }
        laid_.reset();
    }
    if (style_.staleSeconds > 0.0f) {
        if (auto stale = staleLine(ships, now)) {
            // Not laid again for a while, whether or not a gesture reaches it now.
            avoided_.push_back(Avoided{*stale, now + static_cast<double>(style_.staleSeconds)});
            watches_.clear();
            if (cut(ships, *stale)) {
                return;
            }
        }
    }
    std::vector<Move> avoid;
    for (const Avoided& a : avoided_) {
        avoid.push_back(a.move);
    }
    // A line no gesture reaches without starting a new one is left, and the
    // next choice is taken.
    std::vector<Move> unreachable;
    std::optional<Move> move = decide(ships, random_, unreachable, style_, avoid);
    while (move && move->kind == Move::Cut && !cut(ships, *move)) {
        unreachable.push_back(*move);
        move = decide(ships, random_, unreachable, style_, avoid);
    }
    if (!move || move->kind != Move::Lay) {
        return;
    }
    auto a = toScreen(ships[static_cast<std::size_t>(move->from)].world);
    auto b = toScreen(ships[static_cast<std::size_t>(move->to)].world);
    if (a && b && !onButton(*a)) {
        drag(*a, *b, 10);
        laid_ = move;
    }
}

bool Bot::onButton(platform::Vec2 screen) {
    // Nothing is shown or hidden while the bot thinks between two frames.
    const long long frame = world_.time().frameCount();
    if (frame != buttonsFrame_) {
        buttonsFrame_ = frame;
        buttons_.clear();
        // Only a button on a canvas takes a press; the canvases' subtrees are
        // far smaller than the scene with its boats.
        found_.clear();
        for (const platform::Canvas* canvas : world_.system<platform::UiSystem>().canvases()) {
            canvas->object().getComponentsInChildren<platform::Button>(found_);
        }
        for (const platform::Button* button : found_) {
            const auto* rect = button->object().getComponent<platform::RectTransform>();
            if (rect != nullptr && button->isActiveAndEnabled()) {
                buttons_.push_back(rect);
            }
        }
    }
    return std::any_of(buttons_.begin(), buttons_.end(), [&](const platform::RectTransform* rect) {
        return rect->containsScreenPoint(screen);
    });
}

bool Bot::cut(const std::vector<Ship>& ships, const Move& move) {
    const platform::Vec3 from = ships[static_cast<std::size_t>(move.from)].world;
    const platform::Vec3 to = ships[static_cast<std::size_t>(move.to)].world;
    // A tap on the line's body where no player ship is near (a press there
    // would start a line) and no other line crosses (the cut takes the first
    // line it finds), off its exact middle where its two cutting halves meet.
    for (float t : {0.4f, 0.3f, 0.45f, 0.6f, 0.35f, 0.65f, 0.25f, 0.7f, 0.2f, 0.75f, 0.55f, 0.15f,
                    0.8f, 0.1f, 0.85f}) {
        platform::Vec3 p = from + (to - from) * t;
        if (clearOfPlayerShips(ships, p) && clearOfOtherLines(ships, p, move.from, move.to)) {
            if (auto screen = toScreen(p); screen && !onButton(*screen)) {
                pressButton(*screen);
                return true;
            }
        }
    }
    // Else a swipe that starts clear of them and crosses the body where no
    // other line does.
    platform::Vec3 along = to - from;
    platform::Vec3 across = glm::normalize(platform::Vec3(-along.z, 0.0f, along.x));
    for (float t : {0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f}) {
        platform::Vec3 p = from + along * t;
        if (!clearOfOtherLines(ships, p, move.from, move.to)) {
            continue;
        }
        for (float reach : {3.0f, -3.0f, 5.0f, -5.0f}) {
            platform::Vec3 start = p + across * reach;
            platform::Vec3 end = p - across * (reach * 0.5f);
            if (clearOfPlayerShips(ships, start)) {
                auto a = toScreen(start);
                auto b = toScreen(end);
                if (a && b && !onButton(*a)) {
                    drag(*a, *b, 12);
                    return true;
                }
            }
        }
    }
    return false;
}

std::optional<platform::Vec2> Bot::visibleButton() const {
    // Hidden panels' buttons are inactive and not found; of the shown ones
    // the player presses the middle of the first that is on the screen.
    const platform::Screen& screen = world_.screen();
    for (const platform::Button* button : world_.findAll<platform::Button>()) {
        const auto* rect = button->object().getComponent<platform::RectTransform>();
        if (!button->interactable() || rect == nullptr) {
            continue;
        }
        platform::Vec2 centre = rect->screenRect().center();
        if (centre.x >= 0.0f && centre.y >= 0.0f && centre.x < static_cast<float>(screen.width) &&
            centre.y < static_cast<float>(screen.height)) {
            return centre;
        }
    }
    return std::nullopt;
}

bool Bot::giveUp(double now) {
    if (giveUp_ == GiveUp::No) {
        if (now - levelStart_ < giveUpSeconds_) {
            return false;
        }
        // The pause button first; the board it brings up holds RESTART.
        platform::Button* pause = findPauseButton(world_);
        const auto* rect =
            pause != nullptr ? pause->object().getComponent<platform::RectTransform>() : nullptr;
        if (rect == nullptr) {
            return false;
        }
        giveUp_ = GiveUp::Pausing;
        giveUpFrames_ = 0;
        pressButton(rect->screenRect().center());
        return true;
    }
    if (giveUp_ == GiveUp::Pausing) {
        platform::Button* restart = findRestartButton(world_);
        const auto* rect = restart != nullptr
                               ? restart->object().getComponent<platform::RectTransform>()
                               : nullptr;
        if (rect == nullptr) {
            // The board came up without RESTART: resume and play on.
            if (++giveUpFrames_ > 60) {
                giveUp_ = GiveUp::No;
                levelStart_ = now;
                if (platform::Button* resume = findResumeButton(world_)) {
                    if (const auto* r = resume->object().getComponent<platform::RectTransform>()) {
                        pressButton(r->screenRect().center());
                    }
                }
            }
            return true;
        }
        giveUp_ = GiveUp::Restarting;
        pressButton(rect->screenRect().center());
        return true;
    }
    // The restarted level's clock starts now.
    giveUp_ = GiveUp::No;
    levelStart_ = now;
    watches_.clear();
    avoided_.clear();
    laid_.reset();
    ++restarts_;
    return false;
}

void Bot::afterFrame() {
    const double now = world_.time().time();
    const bool playing = GameManager::isPlaying();
    if (playing && !wasPlaying_) {
        levelStart_ = now;
        giveUp_ = GiveUp::No;
        watches_.clear();
        avoided_.clear();
        laid_.reset();
    }
    wasPlaying_ = playing;
    if (script_.empty()) {
        if (playing && giveUp(now)) {
            idleFrames_ = 0;
        } else if (playing) {
            if (now >= nextThink_) {
                nextThink_ = now + static_cast<double>(style_.thinkSeconds);
                think();
            }
            idleFrames_ = 0;
        } else if (++idleFrames_ > 30) {
            // The end panel (or the menu) has been on screen for half a
            // second: press its button as a person would.
            if (auto button = visibleButton()) {
                idleFrames_ = 0;
                pressButton(*button);
            }
        }
    }
    if (script_.empty()) {
        feed(PointerFrame{lastPosition_});
        return;
    }
    PointerFrame next = script_.front();
    script_.pop_front();
    lastPosition_ = next.position;
    feed(next);
}

} // namespace content
