// The routine scheduler: start, resume by wait, stop, and the frames' pool.
// Each behaviour links its own routines, so stopping them costs what it owns;
// the world keeps them in start order, the order they resume in.
#include "platform/core/World.h"

#include "WorldInsides.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

namespace platform {

void WorldInsides::unlink(RoutineState& s) {
    if (!s.linked) {
        return;
    }
    if (s.previous != nullptr) {
        s.previous->next = s.next;
    } else if (s.holder != nullptr) {
        s.holder->routines_ = s.next;
    }
    if (s.next != nullptr) {
        s.next->previous = s.previous;
    }
    s.previous = nullptr;
    s.next = nullptr;
    s.linked = false;
}

RoutineHandle World::startRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) {
        return {};
    }
    SceneObject* o = owner.object_;
    if (o == nullptr || owner.destroyed_ || o->destroyed_ || !o->activeInHierarchy_ ||
        o->dormant_) {
        Log::error("routine not started: object \"{}\" is not active",
                   o != nullptr ? o->name() : std::string("?"));
        h.destroy();
        return {};
    }
    RoutineState& s = in_->pool.newState();
    s.handle = h;
    s.owner = Ref<Behaviour>(owner);
    s.holder = &owner;
    s.world = this;
    s.id = in_->nextRoutineId++;
    h.promise().state = &s;
    in_->routines.push_back(&s);
    in_->link(owner, s);
    RoutineHandle handle{s.id};
    in_->resume(s);
    return s.stopped ? RoutineHandle{} : handle;
}

void WorldInsides::link(Behaviour& owner, RoutineState& s) {
    s.previous = nullptr;
    s.next = owner.routines_;
    if (owner.routines_ != nullptr) {
        owner.routines_->previous = &s;
    }
    owner.routines_ = &s;
    s.linked = true;
}

void WorldInsides::resume(RoutineState& s) {
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) {
        stop(s);
    }
    // Stopped while it ran (by itself or by code it called): it is suspended now.
    if (s.stopped) {
        destroyFrame(s);
    }
}

void WorldInsides::stop(RoutineState& s) {
    s.stopped = true;
    unlink(s);
    destroyFrame(s);
}

void WorldInsides::destroyFrame(RoutineState& s) {
    if (s.running || !s.handle) {
        return;
    }
    // The frame's locals may call back into the routines (stop, start): the handle
    // is cleared first so this frame is never destroyed twice.
    Routine::Handle h = s.handle;
    s.handle = nullptr;
    h.destroy();
    routinesDirty = true;
}

void World::stopRoutine(Behaviour& owner, RoutineHandle handle) {
    for (detail::RoutineLink* l = owner.routines_; l != nullptr; l = l->next) {
        auto& r = static_cast<RoutineState&>(*l);
        if (r.id == handle.id) {
            in_->stop(r);
            return;
        }
    }
}

void World::stopAllRoutines(Behaviour& owner) {
    in_->stopAll(owner);
}

void WorldInsides::stopAll(Behaviour& owner) {
    // Oldest first, as they were started; a frame's locals may stop or start
    // routines of this owner while it goes, so take the oldest each time.
    while (owner.routines_ != nullptr) {
        detail::RoutineLink* l = owner.routines_;
        while (l->next != nullptr) {
            l = l->next;
        }
        stop(static_cast<RoutineState&>(*l));
    }
}

void WorldInsides::stopEverything() {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        stop(*routines[i]);
    }
    for (RoutineState* r : routines) {
        pool.releaseState(*r);
    }
    routines.clear();
}

std::size_t World::runningRoutines() const {
    return static_cast<std::size_t>(std::count_if(in_->routines.begin(), in_->routines.end(),
                                                  [](const RoutineState* r) { return !r->stopped; }));
}

void World::resumeRoutines() {
    WorldInsides& in = *in_;
    const long long frame = time_.frameCount();
    const double now = time_.time();
    const double realNow = time_.unscaledTime();
    for (std::size_t i = 0, n = in.routines.size(); i < n; ++i) {
        RoutineState* s = in.routines[i];
        if (s->stopped || s->running) {
            continue;
        }
        // Owners stop their routines before they go; one that is gone never resumes.
        if (!s->owner) {
            s->holder = nullptr;
            in.stop(*s);
            continue;
        }
        auto& p = s->handle.promise();
        if (p.waitFrame >= frame) {
            continue;
        }
        bool ready = false;
        switch (p.waitKind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::GameSeconds:
            ready = now - p.waitFrom + 1e-9 >= p.waitSeconds;
            break;
        case WaitKind::RealSeconds:
            ready = realNow - p.waitFrom + 1e-9 >= p.waitSeconds;
            break;
        }
        if (ready) {
            in.resume(*s);
        }
    }
    in.dropStoppedRoutines();
}

void WorldInsides::destroyStoppedFrames() {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineState& r = *routines[i];
        if (!r.stopped && !r.owner) {
            r.holder = nullptr;
            stop(r);
        }
        if (r.stopped) {
            destroyFrame(r);
        }
    }
}

void WorldInsides::dropStoppedRoutines() {
    if (!routinesDirty) {
        return;
    }
    // Never the bookkeeping of one that runs: its frame points at it.
    bool stoppedLeft = false;
    std::size_t kept = 0;
    for (RoutineState* r : routines) {
        if (r->stopped && !r->running && !r->handle) {
            pool.releaseState(*r);
        } else {
            stoppedLeft = stoppedLeft || r->stopped;
            routines[kept++] = r;
        }
    }
    routines.resize(kept);
    routinesDirty = stoppedLeft;
}

// --- the frames' memory ----------------------------------------------------------

namespace detail {

namespace {
// Before each frame: the pool it came from (none: the heap).
constexpr std::size_t kHeader = alignof(std::max_align_t);
} // namespace

void* allocateRoutineFrame(std::size_t size) {
    World* w = World::tryCurrent();
    RoutinePool* pool = w != nullptr ? &WorldInsides::of(*w).pool : nullptr;
    void* block = pool != nullptr ? pool->allocate(size + kHeader) : ::operator new(size + kHeader);
    *static_cast<RoutinePool**>(block) = pool;
    return static_cast<char*>(block) + kHeader;
}

void releaseRoutineFrame(void* frame, std::size_t size) {
    void* block = static_cast<char*>(frame) - kHeader;
    RoutinePool* pool = *static_cast<RoutinePool**>(block);
    if (pool != nullptr) {
        pool->release(block, size + kHeader);
    } else {
        ::operator delete(block);
    }
}

} // namespace detail

} // namespace platform
