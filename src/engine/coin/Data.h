// The coin record: the saved balance, stored as {"totalCoins":250} under the
// preference key "engine.coin.Data".
#pragma once

#include <cstdint>
#include <string_view>

namespace engine::coin {

struct Data {
    static constexpr std::string_view kRecordTypeName = "engine.coin.Data";

    std::int32_t totalCoins = 0;

    template <class Self, class Visit> static void fields(Self& self, Visit&& visit) {
        visit("totalCoins", self.totalCoins);
    }

    bool operator==(const Data&) const = default;
};

} // namespace engine::coin
