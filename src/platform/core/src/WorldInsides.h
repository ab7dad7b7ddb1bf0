// What a World keeps behind its public face: the hook lists, the begin and
// destruction queues, the routines and their pool, and the scratch buffers
// that keep steady frames free of allocations.
#pragma once

#include "RoutinePool.h"
#include "RoutineState.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class World;

// The object, then its descendants depth first. Children may change while
// walking: each level walks a snapshot.
void forEachPreOrder(SceneObject& object, const std::function<void(SceneObject&)>& fn);

struct WorldInsides {
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<Behaviour*> pendingBegins;
    // The begin queue's other buffer: the two swap each frame and keep their room.
    std::vector<Behaviour*> beginScratch;
    // Buffers of refreshActive, one set per nesting level (handlers may change activity).
    struct ActiveScratch {
        std::vector<SceneObject*> changed;
        std::vector<Ref<SceneObject>> refs;
        std::vector<Ref<Component>> comps;
    };
    std::vector<std::unique_ptr<ActiveScratch>> activeScratch;
    std::size_t activeDepth = 0;
    // Each per-frame hook's list, in creation order within an execution order.
    std::vector<Behaviour*> frameList;
    std::vector<Behaviour*> lateList;
    std::vector<Behaviour*> physicsList;
    std::vector<Behaviour*> debugList;
    std::vector<Behaviour*> guiList;
    // Every routine not yet dropped, in the order started (the order they resume).
    std::vector<RoutineState*> routines;
    RoutinePool pool;
    std::vector<SceneObject*> batchQueue;
    std::vector<int> dormantGroups;
    int batchDepth = 0;
    bool listsDirty = false;
    bool objectsDirty = false;
    bool routinesDirty = false;
    std::uint64_t nextRoutineId = 1;
    std::uint64_t nextCreation = 1;

    bool dormant(int group) const;
    // The order within every stage: execution order, then creation.
    static bool before(const Behaviour* a, const Behaviour* b);
    // The lists a begun behaviour is in, by hook.
    void list(Behaviour& b);
    void unlist(Behaviour& b);

    // --- routines (WorldRoutines.cpp) ---
    // Into and out of its owner's list.
    void link(Behaviour& owner, RoutineState& state);
    static void unlink(RoutineState& state);
    // Runs a routine to its next wait; a routine stopped meanwhile loses its frame then.
    void resume(RoutineState& state);
    // Stops it; its frame goes at once unless it is running (then its resume destroys it).
    void stop(RoutineState& state);
    // Destroys a stopped routine's frame unless it is running.
    void destroyFrame(RoutineState& state);
    void destroyStoppedFrames();
    void dropStoppedRoutines();
    void stopAll(Behaviour& owner);
    void stopEverything();

    static WorldInsides& of(World& world);
};

} // namespace platform
