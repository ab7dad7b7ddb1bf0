// Scene registry, synchronous and asynchronous loads.
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Keeps the scenes in build-index order and gives each load its own World object group. load()
// activates a fresh group and then runs the steps in it; loadAsync() queues a dormant group, and
// update() runs one step per call, then activates and wakes it. Both ways go through activate(),
// which tears down the previous group. Entries are only appended, so an index held by a queued
// load stays valid.
int SceneManager::add(std::string name, Step builder) {
    std::vector<Step> steps;
    steps.push_back(std::move(builder));
    return add(std::move(name), std::move(steps));
}

int SceneManager::add(std::string name, std::vector<Step> steps) {
    if (has(name)) {
        Log::error("scene \"{}\" is registered twice; the second is ignored", name);
        return -1;
    }
    scenes_.push_back({std::move(name), std::move(steps)});
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::activate(int index, int group) {
    World& w = world();
    int old = w.activeGroup();
    activeName_ = scenes_[static_cast<std::size_t>(index)].name;
    activeIndex_ = index;
    // Guards against tearing down the very group that is being made active.
    if (old != group) {
        w.tearDownGroup(old);
    }
    w.setActiveGroup(group);
}

bool SceneManager::load(const std::string& name) {
    int index = indexOf(name);
    if (index < 0) {
        Log::error("scene \"{}\" is not registered", name);
        return false;
    }
    World& w = world();
    int group = w.createGroup();
    activate(index, group);
    // Opened after activate(), so the batch covers the building steps but not the teardown; it
    // closes as the function returns.
    World::HookBatch batch(w);
    for (auto& step : scenes_[static_cast<std::size_t>(index)].steps) {
        step(w);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(const std::string& name) {
    int index = indexOf(name);
    if (index < 0) {
        Log::error("scene \"{}\" is not registered", name);
        return nullptr;
    }
    return loadAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::error("no scene with build index {}", index);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    int group = world().createGroup();
    world().setGroupDormant(group, true);
    pending_.push_back({index, 0, group, op});
    return op;
}

void SceneManager::update() {
    if (pending_.empty()) {
        return;
    }
    // One load at a time, in the order asked; one build step per frame.
    Pending& p = pending_.front();
    auto& steps = scenes_[static_cast<std::size_t>(p.index)].steps;
    World& w = world();
    if (p.nextStep < steps.size()) {
        // Objects are built into the new scene's group without hooks; they
        // come alive when the scene is activated.
        int previous = w.activeGroup();
        w.setActiveGroup(p.group);
        steps[p.nextStep](w);
        // Put back after each step, so that what the running scene creates between updates goes to
        // its own group.
        w.setActiveGroup(previous);
        ++p.nextStep;
        // Three steps give 0.225, 0.45 and 0.675; 1.0 comes only with activation. That takes a
        // further call, so three steps need four updates.
        p.op->progress_ =
            0.9f * static_cast<float>(p.nextStep) / static_cast<float>(steps.size() + 1);
        return;
    }
    // Moved out first, because p refers into pending_ and the erase invalidates it.
    Pending done = std::move(p);
    pending_.erase(pending_.begin());
    {
        World::HookBatch batch(w);
        activate(done.index, done.group);
        w.setGroupDormant(done.group, false);
    }
    // Set after the batch has closed, so isDone() turns true only once the scene is active and
    // awake.
    done.op->progress_ = 1.0f;
    done.op->done_ = true;
}

} // namespace platform
