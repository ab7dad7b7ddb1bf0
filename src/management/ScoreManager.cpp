// The score's reset.
#include "management/ScoreManager.h"

namespace management {

void ScoreManager::onBegin() {
    _currentScore = 0;
}

} // namespace management
