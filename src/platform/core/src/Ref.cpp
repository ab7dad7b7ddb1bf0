// Redirection of references while a hierarchy is copied.
#include "platform/core/Ref.h"

namespace platform {

namespace {
thread_local CloneContext::Map* activeMap = nullptr;
}

// Contexts nest: each remembers the map active before it and restores it when destroyed, so they
// must end in reverse order on the same thread.
CloneContext::CloneContext(Map& map) : previous_(activeMap) {
    activeMap = &map;
}

CloneContext::~CloneContext() {
    activeMap = previous_;
}

bool CloneContext::active() {
    return activeMap != nullptr;
}

std::shared_ptr<Anchor> CloneContext::redirect(const std::shared_ptr<Anchor>& original) {
    if (activeMap == nullptr || !original) {
        return original;
    }
    auto it = activeMap->find(original.get());
    return it == activeMap->end() ? original : it->second;
}

Anchored::Anchored(const Anchored& other) {
    if (activeMap != nullptr) {
        auto it = activeMap->find(other.anchor_.get());
        // The mapped anchor may already be held by redirected references, so it is adopted and
        // pointed here instead of making a new one.
        if (it != activeMap->end()) {
            anchor_ = it->second;
            anchor_->target = this;
            return;
        }
    }
    anchor_ = std::make_shared<Anchor>(Anchor{this});
}

} // namespace platform
