// The analytics SDK as the game sees it: initialisation and progression events
// (a level started, completed or failed). A stand-in serves tests and desktop
// runs; the phone's SDK plugs in behind the same interface.
#pragma once

#include <string_view>

namespace platform {

class Analytics {
public:
    enum class ProgressionStatus { Start, Complete, Fail };

    virtual ~Analytics() = default;

    virtual void initialize() = 0;
    virtual void progressionEvent(ProgressionStatus status, std::string_view progression) = 0;

    // "start", "complete" or "fail".
    static std::string_view statusName(ProgressionStatus status);
};

} // namespace platform
