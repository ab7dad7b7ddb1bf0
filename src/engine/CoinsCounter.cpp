// The count's arithmetic is done wide and clamped: a step or a sum beyond the
// 32-bit range would otherwise be undefined, not just wrong.
#include "engine/CoinsCounter.h"

#include "engine/Form.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t clamped(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp(v, kMin, kMax));
}

// Truncation toward zero, with values beyond the 32-bit range held at its ends.
std::int64_t truncated(float v) {
    // NaN would pass through std::clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::clamp(
        std::trunc(static_cast<double>(v)), static_cast<double>(kMin), static_cast<double>(kMax)));
}

} // namespace

CoinsCounter::CoinsCounter(platform::Text* text, std::int32_t totalCoins, float timeFinished,
                           float deltaTimeUpdate)
    : _text(text), _totalCoins(totalCoins), _timeFinished(timeFinished),
      _deltaTimeUpdate(deltaTimeUpdate) {}

// Each waiting routine holds its own share of this flag, so it can still read it after the counter
// is gone.
CoinsCounter::~CoinsCounter() {
    *alive_ = false;
}

bool CoinsCounter::UpdateCount(std::int32_t totalCoins, std::int32_t amount) {
    if (amount < 0) {
        if (platform::Text* label = _text.get()) {
            // Stopped before the new value is shown; an update still waiting would otherwise add
            // its step to it.
            label->stopAllRoutines();
        }
        _totalCoins = totalCoins;
        show(totalCoins);
        isCounting_ = false;
        return true;
    }
    isCounting_ = true;
    nextTarget = totalCoins;
    const float difference =
        static_cast<float>(static_cast<std::int64_t>(totalCoins) - _totalCoins);
    // The share of the difference that falls in one wait, plus 1 so that a small earning still
    // moves. For 25 coins, a wait of 0.1 and a time of 1, 2.5 is cut to 2 and the step is 3: the
    // label shows 3, 6 and so on to 24, then 25.
    step = clamped(truncated(_deltaTimeUpdate * difference / _timeFinished) + 1);
    startUpdate();
    return true;
}

platform::Routine CoinsCounter::UpdateEvery() {
    return update(this, alive_);
}

platform::Routine CoinsCounter::update(CoinsCounter* self, std::shared_ptr<const bool> alive) {
    co_await platform::WaitSeconds{self->_deltaTimeUpdate};
    if (*alive) {
        self->advance();
    }
}

void CoinsCounter::advance() {
    // Routines running side by side share this value and the step, so together they count faster.
    // A sum that reaches or passes the target is replaced by it, and the cleared flag makes any
    // other routine finish there too.
    _totalCoins = clamped(static_cast<std::int64_t>(_totalCoins) + step);
    if (isCounting_ && _totalCoins < nextTarget) {
        startUpdate();
        show(_totalCoins);
    } else {
        _totalCoins = nextTarget;
        isCounting_ = false;
        show(nextTarget);
    }
}

void CoinsCounter::startUpdate() {
    if (platform::Text* label = _text.get()) {
        label->startRoutine(UpdateEvery());
    }
}

void CoinsCounter::show(std::int32_t value) {
    if (platform::Text* label = _text.get()) {
        label->setText(Form::NormalizeScore(static_cast<float>(value)));
    }
}

} // namespace engine
