// The scene registry and scene loading.
// Scenes are registered by name with builders; the build index is the order
// of registration. A scene may be built in several steps: an asynchronous
// load runs one step per frame and reports the progress, then activates.
#pragma once

#include "platform/core/System.h"
#include "platform/scene/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SceneManager : public System {
public:
    using Step = std::function<void(World&)>;

    explicit SceneManager(World& world) : System(world) {}

    // Registers a scene; answers its build index. A second scene of one name is refused (-1).
    int add(std::string name, Step builder);
    int add(std::string name, std::vector<Step> steps);
    bool has(const std::string& name) const { return indexOf(name) >= 0; }
    int indexOf(const std::string& name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string& nameOf(int index) const {
        return scenes_.at(static_cast<std::size_t>(index)).name;
    }

    // Replaces the current scene within the call: the old scene's objects are
    // torn down (those kept across loads stay), the new ones created and their
    // onCreate and onEnable run. False (logged) for an unknown name.
    bool load(const std::string& name);
    // Builds the scene over several frames; the switch happens when it is done.
    // An unknown name or index answers null (logged).
    std::shared_ptr<AsyncOperation> loadAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> loadAsync(int index);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }

    // Frame loop only: advances asynchronous loads by one step.
    void update();

private:
    struct Entry {
        std::string name;
        std::vector<Step> steps;
    };
    struct Pending {
        int index;
        std::size_t nextStep = 0;
        int group = 0;
        std::shared_ptr<AsyncOperation> op;
    };

    void activate(int index, int group);

    std::vector<Entry> scenes_;
    std::vector<Pending> pending_;
    std::string activeName_;
    int activeIndex_ = -1;
};

} // namespace platform
