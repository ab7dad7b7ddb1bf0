// Counts a coin label up to a new balance in small timed steps, so that an
// earning is seen to arrive; a spending jumps the label at once. A plain class
// owned by the display behaviour; its updates are routines on the label, so
// they stop with the label (and with the counter: a routine that outlives its
// counter does nothing).
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>

namespace platform {
class Text;
}

namespace engine {

class CoinsCounter {
public:
    // timeFinished (how long a count takes) must be positive; deltaTimeUpdate
    // is the wait between two updates of the label, in game seconds.
    CoinsCounter(platform::Text* text, std::int32_t totalCoins, float timeFinished,
                 float deltaTimeUpdate);
    virtual ~CoinsCounter();
    CoinsCounter(const CoinsCounter&) = delete;
    CoinsCounter& operator=(const CoinsCounter&) = delete;

    // amount < 0 (spending): every routine on the label stops and the label
    // shows totalCoins at once. Otherwise a count to totalCoins starts beside
    // any running one; both end at the newest target. Always true.
    virtual bool UpdateCount(std::int32_t totalCoins, std::int32_t amount);
    // One update: waits deltaTimeUpdate, adds step, then starts the next update
    // or ends the count at its target.
    virtual platform::Routine UpdateEvery();

    bool isCounting() const { return isCounting_; }
    // The value the label shows now.
    std::int32_t totalCoins() const { return _totalCoins; }
    std::int32_t target() const { return nextTarget; }
    std::int32_t stepSize() const { return step; }

private:
    static platform::Routine update(CoinsCounter* self, std::shared_ptr<const bool> alive);
    void advance();
    void show(std::int32_t value);
    void startUpdate();

    platform::Ref<platform::Text> _text;
    std::int32_t _totalCoins;
    float _timeFinished;
    float _deltaTimeUpdate;
    std::int32_t nextTarget = 0;
    std::int32_t step = 0;
    bool isCounting_ = false;
    // Cleared by the destructor; the routines on the label read it after each wait.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
