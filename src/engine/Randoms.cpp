// The weighted choice and the draw without repetition.
#include "engine/Randoms.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace engine {

// Two independent draws on the shared random source: one picks an entry by walking the running sum
// of shares, the other takes values out of a shrinking copy. Bad input is logged and answered with
// a fallback.
std::int32_t Randoms::CustomRandom(const std::vector<DataRandom>& dataRandoms) {
    const int r = platform::Random::shared().range(0, 100);
    const auto rf = static_cast<float>(r);
    float s = 0.0f;
    for (const DataRandom& entry : dataRandoms) {
        // Shares 30 and 70 split the draw at 30: r = 29 takes the first entry, r = 30 the second.
        // Half-open ranges keep neighbours from overlapping.
        if (s <= rf && rf < s + entry.percent) {
            return entry.value;
        }
        s += entry.percent;
    }
    platform::Log::error("Ranges is not correct...");
    return -1;
}

std::vector<std::int32_t> Randoms::GetRandomsNotRepeated(const std::vector<std::int32_t>& values,
                                                         std::int32_t numbersNeeds) {
    std::int32_t count = numbersNeeds;
    const auto available = static_cast<std::int32_t>(values.size());
    if (count < 0) {
        platform::Log::error("GetRandomsNotRepeated: numbersNeeds is {}; answering no values",
                             numbersNeeds);
        count = 0;
    } else if (count > available) {
        platform::Log::error(
            "GetRandomsNotRepeated: numbersNeeds is {} but values holds {}; answering {}",
            numbersNeeds, available, available);
        count = available;
    }
    std::vector<std::int32_t> working = values;
    std::vector<std::int32_t> result(static_cast<std::size_t>(count));
    auto& random = platform::Random::shared();
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The count was limited to the number of values, so working still holds at least one here.
        const int k = random.range(0, static_cast<int>(working.size()));
        const std::int32_t drawn = working[static_cast<std::size_t>(k)];
        result[i] = drawn;
        // Removes the first equal value, which may sit at another position than k. What remains is
        // the same set of values: drawing the last 5 of {5, 7, 5} leaves {7, 5}.
        working.erase(std::find(working.begin(), working.end(), drawn));
    }
    return result;
}

} // namespace engine
