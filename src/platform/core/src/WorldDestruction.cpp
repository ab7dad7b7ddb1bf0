// Teardown and the deferred destruction at the end of the frame.
#include "platform/core/World.h"

#include "WorldInsides.h"

#include <algorithm>
#include <memory>

namespace platform {

// Ends the life of components and objects in two steps: hooks run and flags are set at once,
// memory goes later. Both tearDown() and flushDestruction() end up in tearDownComponent(), where
// destroyed_ makes a second call do nothing. flushDestruction() drains the two queues, then purges
// the hook lists, routine frames, objects and component graveyard, in that order.
void World::tearDownComponent(Component& c) {
    if (c.destroyed_) {
        return;
    }
    if (auto* b = c.asBehaviour()) {
        in_->stopAll(*b);
        if (b->enabledCalled_) {
            // Cleared before the hook, so a nested sync cannot call onDisable() a second time.
            b->enabledCalled_ = false;
            b->onDisable();
        }
        // A behaviour whose object was never live had no onCreate(), so it gets no onTeardown()
        // either.
        if (b->created_) {
            b->onTeardown();
        }
        if (b->listed_ != 0 || b->pendingBegin_) {
            in_->listsDirty = true;
        }
        // Again, because onDisable() or onTeardown() may have started routines when only the
        // component is going and its object is still active.
        in_->stopAll(*b);
    }
    c.destroyed_ = true;
}

void World::tearDown(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    std::vector<SceneObject*> subtree;
    forEachPreOrder(object, [&](SceneObject& o) {
        if (!o.destroyed_) {
            subtree.push_back(&o);
        }
    });
    // Hooks first, with every object of the subtree still readable; then release.
    for (SceneObject* o : subtree) {
        o->destroyed_ = true;
    }
    for (SceneObject* o : subtree) {
        // By index, since a hook may add a component and reallocate the vector.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            tearDownComponent(*o->components_[i]);
        }
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            c->release();
        }
        o->release();
    }
    if (Transform* parent = object.transform_.parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
        object.transform_.parent_ = nullptr;
    }
    // The memory stays until the end of the frame: hooks up the stack may still use it.
    in_->objectsDirty = true;
}

void World::tearDownGroup(int group) {
    for (SceneObject* root : roots(group)) {
        tearDown(*root);
    }
}

void World::flushDestruction() {
    WorldInsides& in = *in_;
    // Teardown hooks may queue more destruction; repeat until both queues stay empty.
    while (!in.destroyQueue.empty() || !in.componentDestroyQueue.empty()) {
        auto components = std::move(in.componentDestroyQueue);
        in.componentDestroyQueue.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) {
                continue;
            }
            tearDownComponent(*c);
            c->release();
            auto& list = c->object_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Off the object's list now, but its memory lasts until the graveyard is cleared
                // below.
                in.componentGraveyard.push_back(std::move(*it));
                list.erase(it);
            }
        }
        auto objects = std::move(in.destroyQueue);
        in.destroyQueue.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.get()) {
                tearDown(*o);
            }
        }
    }
    // Must come before any memory is freed: the lists hold raw pointers, and the purge reads
    // destroyed_ through them.
    if (in.listsDirty) {
        compactLists();
    }
    // Frames of stopped routines go before the memory their locals may point into.
    in.destroyStoppedFrames();
    if (in.objectsDirty) {
        std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
        in.objectsDirty = false;
    }
    in.componentGraveyard.clear();
}

void World::compactLists() {
    // Null entries are those runList() blanked when a behaviour turned out not to use a hook.
    auto gone = [](Behaviour* b) { return b == nullptr || b->destroyed_; };
    std::erase_if(in_->pendingBegins, gone);
    for (auto* list : {&in_->frameList, &in_->lateList, &in_->physicsList, &in_->debugList,
                       &in_->guiList}) {
        std::erase_if(*list, gone);
    }
    in_->listsDirty = false;
}

} // namespace platform
