// The lifecycle: hook batches, activity and enabling, the begin queue, the
// per-frame hook lists and their order, and the stages the frame loop runs.
#include "platform/core/World.h"

#include "WorldInsides.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>

namespace platform {

// Decides when each behaviour's hooks run. Attaching, activity changes and enabling all lead to
// syncLifecycle(), which compares the flags with the hooks already called and makes up the
// difference. While a HookBatch is open, attached behaviours and activity changes queue their
// objects instead, and the outermost batch syncs them as it closes. A first sync also queues the
// behaviour for runPendingBegins(), which calls onBegin() and enters it in the five hook lists
// that runList() walks.
World::HookBatch::HookBatch(World& world) : world_(world), running_(world) {
    ++world_.in_->batchDepth;
}

World::HookBatch::~HookBatch() {
    WorldInsides& in = *world_.in_;
    // Only the outermost batch drains the queue; an inner one just lowers the depth.
    if (--in.batchDepth > 0) {
        return;
    }
    // Hooks may create more objects: take the queue as it grows.
    ++in.batchDepth;
    // Held as Refs, because a hook run for one object may destroy another further on. An object
    // queued twice, say for two added components, is harmless: the second sync finds its hooks
    // already called.
    std::vector<Ref<SceneObject>> queue;
    for (SceneObject* o : in.batchQueue) {
        queue.emplace_back(o);
    }
    in.batchQueue.clear();
    --in.batchDepth;
    for (auto& ref : queue) {
        if (SceneObject* o = ref.get()) {
            world_.syncSubtree(*o);
        }
    }
}

void World::attachComponent(SceneObject& object, std::unique_ptr<Component> component) {
    assert(component->object_ == nullptr && "addComponent: component already attached");
    Component& c = *component;
    // Set before onAttach(), so the component can already reach its object there.
    c.object_ = &object;
    object.components_.push_back(std::move(component));
    c.onAttach();
    if (auto* b = c.asBehaviour()) {
        // Numbers rise with each attached behaviour and break ties between equal execution orders
        // in before().
        b->creation_ = in_->nextCreation++;
        if (in_->batchDepth > 0) {
            in_->batchQueue.push_back(&object);
        } else {
            syncLifecycle(*b);
        }
    }
}

void World::setObjectActive(SceneObject& object, bool active) {
    object.activeSelf_ = active;
    refreshActive(object);
}

// Recomputes activeInHierarchy_ down the subtree and collects, parents first, only the objects
// whose value flips. If a parent turns active, a child with activeSelf_ true flips too, while one
// with activeSelf_ false stays inactive and keeps everything below it inactive.
void World::collectActiveChanges(SceneObject& o, bool above, std::vector<SceneObject*>& changed) {
    bool now = o.activeSelf_ && above;
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        changed.push_back(&o);
    }
    for (Transform* c : o.transform_.children_) {
        collectActiveChanges(c->object(), now, changed);
    }
}

void World::refreshActive(SceneObject& object) {
    Transform* parent = object.transform_.parent_;
    bool parentActive = parent == nullptr || parent->object().activeInHierarchy_;
    // Pooled objects switch often: reuse this nesting level's buffers.
    if (in_->activeDepth == in_->activeScratch.size()) {
        // Each set sits behind its own pointer, so the reference taken below survives when a
        // nested call grows this vector.
        in_->activeScratch.push_back(std::make_unique<WorldInsides::ActiveScratch>());
    }
    WorldInsides::ActiveScratch& s = *in_->activeScratch[in_->activeDepth];
    struct Level {
        std::size_t& depth;
        WorldInsides::ActiveScratch& s;
        explicit Level(std::size_t& d, WorldInsides::ActiveScratch& scratch)
            : depth(d), s(scratch) {
            ++depth;
        }
        // Runs on the early return for batches too. Clearing keeps the buffers' capacity for the
        // next call at this depth.
        ~Level() {
            s.changed.clear();
            s.refs.clear();
            s.comps.clear();
            --depth;
        }
    } level(in_->activeDepth, s);
    collectActiveChanges(object, parentActive, s.changed);
    if (in_->batchDepth > 0) {
        // The activity flags are already up to date here; only the hooks wait for the batch to
        // close.
        in_->batchQueue.insert(in_->batchQueue.end(), s.changed.begin(), s.changed.end());
        return;
    }
    s.refs.assign(s.changed.begin(), s.changed.end());
    for (auto& ref : s.refs) {
        SceneObject* o = ref.get();
        if (o == nullptr) {
            continue;
        }
        s.comps.clear();
        // A snapshot, since a hook may add components to this object and reallocate its vector.
        for (const auto& c : o->components_) {
            s.comps.emplace_back(c.get());
        }
        for (auto& c : s.comps) {
            if (auto* b = c->asBehaviour()) {
                syncLifecycle(*b);
            }
        }
    }
}

void World::setComponentEnabled(Component& component, bool enabled) {
    component.enabled_ = enabled;
    if (auto* b = component.asBehaviour(); b != nullptr && in_->batchDepth == 0) {
        syncLifecycle(*b);
    }
}

// Gathers every component of the subtree before the first hook runs, so hooks that change the
// hierarchy or the component lists do not disturb the walk.
void World::syncSubtree(SceneObject& object) {
    std::vector<Ref<Component>> comps;
    forEachPreOrder(object, [&](SceneObject& o) {
        for (auto& c : o.components_) {
            comps.emplace_back(c.get());
        }
    });
    for (auto& c : comps) {
        if (auto* b = c->asBehaviour()) {
            syncLifecycle(*b);
        }
    }
}

// Can be called at any time and repeatedly: created_ and enabledCalled_ record which hooks have
// run, and each is set before its hook so that a nested call does not repeat it.
void World::syncLifecycle(Behaviour& b) {
    if (b.destroyed_) {
        return;
    }
    SceneObject& o = *b.object_;
    bool objectLive = !o.destroyed_ && o.activeInHierarchy_ && !o.dormant_;
    if (!objectLive) {
        // Routines stop when the object is no longer live. Disabling only the component takes the
        // last branch below, which calls onDisable() and leaves its routines running.
        in_->stopAll(b);
        if (b.enabledCalled_) {
            b.enabledCalled_ = false;
            b.onDisable();
        }
        return;
    }
    // Does not look at enabled_: a disabled behaviour on a live object still gets onCreate(),
    // once, and waits in the begin queue.
    if (!b.created_) {
        b.created_ = true;
        b.pendingBegin_ = true;
        in_->pendingBegins.push_back(&b);
        b.onCreate();
        // onCreate() may have deactivated the object or led to this behaviour's destruction;
        // onEnable() must not follow then.
        if (b.destroyed_ || !o.activeInHierarchy_) {
            return;
        }
    }
    // Read afresh, as onCreate() may have changed enabled_.
    bool wanted = b.enabled_ && o.activeInHierarchy_ && !o.destroyed_;
    if (wanted && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.onEnable();
    } else if (!wanted && b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.onDisable();
    }
}

// --- the hook lists ---------------------------------------------------------

bool WorldInsides::before(const Behaviour* a, const Behaviour* b) {
    if (a->executionOrder_ != b->executionOrder_) {
        return a->executionOrder_ < b->executionOrder_;
    }
    return a->creation_ < b->creation_;
}

void WorldInsides::list(Behaviour& b) {
    auto insert = [&b](std::vector<Behaviour*>& l) {
        // Inserting at the upper bound keeps the list sorted without a full sort.
        l.insert(std::upper_bound(l.begin(), l.end(), &b, &WorldInsides::before), &b);
    };
    // Only hooks whose bit is still set, so relisting does not bring back those runList() dropped.
    const std::uint8_t want = b.listed_;
    if ((want & Behaviour::kFrame) != 0) {
        insert(frameList);
    }
    if ((want & Behaviour::kLateFrame) != 0) {
        insert(lateList);
    }
    if ((want & Behaviour::kPhysicsStep) != 0) {
        insert(physicsList);
    }
    if ((want & Behaviour::kDrawDebug) != 0) {
        insert(debugList);
    }
    if ((want & Behaviour::kOverlayGui) != 0) {
        insert(guiList);
    }
}

void WorldInsides::unlist(Behaviour& b) {
    for (auto* l : {&frameList, &lateList, &physicsList, &debugList, &guiList}) {
        std::erase(*l, &b);
    }
}

void World::setExecutionOrder(Behaviour& b, int order) {
    if (b.executionOrder_ == order) {
        return;
    }
    b.executionOrder_ = order;
    // A behaviour that has not begun has no bits set; the stored order takes effect when it is
    // listed.
    if (b.listed_ != 0) {
        in_->unlist(b);
        in_->list(b);
    }
}

void World::runPendingBegins() {
    WorldInsides& in = *in_;
    if (in.pendingBegins.empty()) {
        return;
    }
    // Nested calls find the scratch taken and use a fresh buffer.
    std::vector<Behaviour*> pending = std::move(in.beginScratch);
    pending.clear();
    // Behaviours created by the onBegin() calls below land in the emptied queue and wait for the
    // next run.
    pending.swap(in.pendingBegins);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Behaviour* b = pending[i];
        if (b->destroyed_) {
            continue;
        }
        if (!b->isActiveAndEnabled()) {
            // Inactive or disabled: it keeps its pendingBegin_ flag and is tried again on each run
            // until it can begin.
            in.pendingBegins.push_back(b);
            continue;
        }
        b->pendingBegin_ = false;
        b->begun_ = true;
        b->onBegin();
        if (b->destroyed_) {
            continue;
        }
        // Starts in all five lists; runList() takes it out of each one whose hook it turns out not
        // to use.
        b->listed_ = Behaviour::kFrame | Behaviour::kLateFrame | Behaviour::kPhysicsStep |
                     Behaviour::kDrawDebug | Behaviour::kOverlayGui;
        in.list(*b);
    }
    pending.clear();
    in.beginScratch = std::move(pending);
}

void World::runList(std::vector<Behaviour*>& list, Behaviour::Hook hook, void (Behaviour::*op)()) {
    bool drop = false;
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Behaviour* b = list[i];
        // isActiveAndEnabled() written out: the lists are walked for every
        // behaviour each frame, and the call was not inlined.
        const SceneObject* o = b != nullptr ? b->object_ : nullptr;
        // Skipped entries stay listed, so a behaviour that becomes active again needs no
        // relisting.
        if (o == nullptr || !b->enabled_ || b->destroyed_ || !o->activeInHierarchy_ ||
            o->dormant_) {
            continue;
        }
        (b->*op)();
        if ((b->unusedHooks_ & hook) != 0) {
            // The base hook ran: this behaviour does not use it.
            b->listed_ &= static_cast<std::uint8_t>(~hook);
            // Blanked rather than erased, which would shift the entries still to be visited; the
            // nulls go in one pass after the loop.
            list[i] = nullptr;
            drop = true;
        }
    }
    if (drop) {
        std::erase(list, nullptr);
    }
}

// In each of these stages the list, the bit and the hook must belong together, since runList()
// clears that bit when it drops an entry from that list.
void World::runPhysicsStepHooks() {
    runList(in_->physicsList, Behaviour::kPhysicsStep, &Behaviour::onPhysicsStep);
}
void World::runFrameHooks() {
    runList(in_->frameList, Behaviour::kFrame, &Behaviour::onFrame);
}
void World::runLateFrameHooks() {
    runList(in_->lateList, Behaviour::kLateFrame, &Behaviour::onLateFrame);
}
void World::runDrawDebug() {
    runList(in_->debugList, Behaviour::kDrawDebug, &Behaviour::onDrawDebug);
}
void World::runOverlayGui() {
    runList(in_->guiList, Behaviour::kOverlayGui, &Behaviour::onOverlayGui);
}

} // namespace platform
