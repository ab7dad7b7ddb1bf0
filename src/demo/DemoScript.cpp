// Both operations ignore whether the balance took the change.
#include "demo/DemoScript.h"

#include "engine/coin/CoinsInfo.h"

#include <cassert>

namespace demo {

void DemoScript::AddMoney(std::int32_t amount) {
    assert(_coinsInfo && "DemoScript: give it the CoinsInfo asset (_coinsInfo)");
    _coinsInfo->AddCoins(amount);
}

void DemoScript::MinusCoins(std::int32_t amount) {
    assert(_coinsInfo && "DemoScript: give it the CoinsInfo asset (_coinsInfo)");
    _coinsInfo->BuyProduct(amount);
}

} // namespace demo
