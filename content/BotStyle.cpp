// The solver's styles: each weight drawn over a range wide enough to give
// other openings, other targets and other patience than the default bot.
#include "content/BotStyle.h"

#include <fmt/format.h>

namespace content {

BotStyle BotStyle::drawn(platform::Random& random) {
    BotStyle s;
    s.thinkSeconds = random.range(0.4f, 1.2f);
    s.countWeight = random.range(0.3f, 2.0f);
    s.distWeight = random.range(0.0f, 1.0f);
    s.redPenalty = random.range(-6.0f, 8.0f);
    s.joinBonus = random.range(0.0f, 12.0f);
    s.jitter = random.range(0.0f, 6.0f);
    s.spareNeutralMax = random.range(0, 13);
    s.reinforceBelow = random.range(0, 26);
    s.guardBelow = random.range(0, 26);
    // Half the styles attack at once, as the default does; the others wait.
    s.attackFrom = random.value() < 0.5f ? 0 : random.range(5, 61);
    s.openingWait = random.value() < 0.5f ? 0.0f : random.range(0.0f, 40.0f);
    s.staleSeconds = random.value() < 0.6f ? 0.0f : random.range(8.0f, 40.0f);
    return s;
}

std::string BotStyle::describe() const {
    return fmt::format("think={:.2f} count={:.2f} dist={:.2f} red={:.1f} join={:.1f} "
                       "jitter={:.1f} spare={} reinforce={} guard={} attack_from={} "
                       "wait={:.1f} stale={:.1f}",
                       thinkSeconds, countWeight, distWeight, redPenalty, joinBonus, jitter,
                       spareNeutralMax, reinforceBelow, guardBelow, attackFrom, openingWait,
                       staleSeconds);
}

} // namespace content
