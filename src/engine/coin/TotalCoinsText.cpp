// The subscription binds OnUpdateCoins through the base, so a derived display
// gets its own override called and takes the same callback back at teardown.
#include "engine/coin/TotalCoinsText.h"

#include "engine/Form.h"
#include "engine/coin/CoinsInfo.h"
#include "platform/ui/Text.h"

#include <cassert>
#include <string>

namespace engine::coin {

namespace {
CoinsInfo::Handler updateHandler(TotalCoinsText* self) {
    return CoinsInfo::Handler::bind(self, &TotalCoinsText::OnUpdateCoins);
}
} // namespace

void TotalCoinsText::onBegin() {
    assert(_coinsInfo && "TotalCoinsText: give it the CoinsInfo asset (_coinsInfo)");
    assert(_textTotalCoins && "TotalCoinsText: give it the label (_textTotalCoins)");
    _textTotalCoins->setText(Form::NormalizeScore(static_cast<float>(_coinsInfo->totalCoins())));
    _coinsInfo->onUpdate.add(updateHandler(this));
}

void TotalCoinsText::onTeardown() {
    if (_coinsInfo) {
        _coinsInfo->onUpdate.remove(updateHandler(this));
    }
}

void TotalCoinsText::OnUpdateCoins(ParametersUpdate data) {
    if (platform::Text* label = _textTotalCoins.get()) {
        label->setText(std::to_string(data.total));
    }
}

} // namespace engine::coin
