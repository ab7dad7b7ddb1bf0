// The practice record, written when a practice run begins.
#include "management/PracticeRun.h"

#include "game/GameData.h"
#include "game/SaveSystem.h"

namespace management {

std::string PracticeRun::fileName() {
    return "practice-" + SaveSystem::fileName();
}

void PracticeRun::begin(std::int32_t levelIndex, std::shared_ptr<GameSettings> settings) {
    auto practice = std::make_shared<GameData>(std::move(settings));
    practice->setFileName(fileName());
    practice->StartAt(levelIndex);
    *data_ = std::move(practice);
}

void PracticeRun::end() {
    data_->reset();
}

} // namespace management
