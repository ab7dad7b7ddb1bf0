// The speed steps applied through the run's speed, which the frame time is
// multiplied by after the game's own time scale.
#include "management/PlaySpeed.h"

#include "data/PlayerSettings.h"
#include "game/GameDelegate.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <string>

namespace management {

// Steps the run's speed through kFactors and shows the choice on a label. onCreate saves the speed
// it finds as the base; Cycle and OnStart only choose an index, and apply multiplies the base by
// that factor. onTeardown puts the base back.
const char* PlaySpeed::labelFor(float factor) {
    if (factor >= 4.0f) {
        return "4\u00d7";
    }
    return factor >= 2.0f ? "2\u00d7" : "1\u00d7";
}

void PlaySpeed::onCreate() {
    // Must be read before apply, which overwrites the run's speed.
    _baseSpeed = world().time().runSpeed();
    _index = 0;
    apply();
    if (auto* notice = _notice.get()) {
        notice->setActive(false);
    }
    GameDelegate::onStart.add(platform::Callback<>::bind(this, &PlaySpeed::OnStart));
    _subscribed = true;
}

void PlaySpeed::onTeardown() {
    world().time().setRunSpeed(_baseSpeed);
    if (_subscribed) {
        GameDelegate::onStart.remove(platform::Callback<>::bind(this, &PlaySpeed::OnStart));
        _subscribed = false;
    }
}

void PlaySpeed::OnStart() {
    const float start = _settings ? _settings->startSpeed() : 1.0f;
    _index = 0;
    for (std::size_t i = 0; i < kFactors.size(); ++i) {
        // The match is exact: a start speed not in the list, such as 3, leaves index 0 and so 1x.
        if (kFactors[i] == start) {
            _index = i;
        }
    }
    apply();
    if (auto* notice = _notice.get()) {
        const bool show = factor() != 1.0f;
        if (show) {
            if (auto* text = _noticeText.get()) {
                text->setText(std::string("STARTS AT ") + labelFor(factor()));
            }
            _noticeUntil = world().time().unscaledTime() + kNoticeSeconds;
        }
        // Also hides a notice still showing from an earlier start.
        notice->setActive(show);
    }
}

bool PlaySpeed::noticeShown() const {
    const auto* notice = _notice.get();
    return notice != nullptr && notice->activeSelf();
}

void PlaySpeed::onFrame() {
    auto* notice = _notice.get();
    if (notice != nullptr && notice->activeSelf() &&
        world().time().unscaledTime() >= _noticeUntil) {
        notice->setActive(false);
    }
}

void PlaySpeed::Cycle() {
    // From the last step, (2 + 1) % 3 is 0, back to 1x.
    _index = (_index + 1) % kFactors.size();
    apply();
}

void PlaySpeed::apply() {
    // Worked from the saved base, so steps do not compound: base 0.5 at 4x gives 2, then 0.5 again
    // at 1x.
    world().time().setRunSpeed(_baseSpeed * factor());
    if (_label.get() != nullptr) {
        _label->setText(labelFor(factor()));
    }
}

} // namespace management
