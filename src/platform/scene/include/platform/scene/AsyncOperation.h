// The state of an asynchronous scene load: a done flag and a progress from 0 to 1.
#pragma once

namespace platform {

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }

private:
    friend class SceneManager;
    bool done_ = false;
    float progress_ = 0.0f;
};

} // namespace platform
