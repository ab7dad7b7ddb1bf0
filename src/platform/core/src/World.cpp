// Object ownership, lifecycle hooks, routines and deferred destruction.
#include "platform/core/World.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineState.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace platform {

namespace {
// Per thread, so that two threads may each run worlds of their own.
thread_local World* currentWorld = nullptr;
// Alive on this thread, in creation order.
thread_local std::vector<World*> liveWorlds;

World* lastLive() {
    return liveWorlds.empty() ? nullptr : liveWorlds.back();
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// A class that inherits its base's clone copies as the base: its own fields and
// hooks would silently vanish from every copy. A programmer error, so it stops
// the program in every build, with the fix in the message.
void checkCloneType(const Component& original, const Component& copy) {
    if (typeid(original) == typeid(copy)) {
        return;
    }
    std::string name = typeName(typeid(original));
    std::string shortName =
        name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
    Log::error("copying a {} made a {}: declare PLATFORM_COMPONENT({}) in the class {}", name,
               typeName(typeid(copy)), shortName, name);
    assert(false && "a component class must declare PLATFORM_COMPONENT(itself): see the log");
    std::abort();
}

void forEachPreOrder(SceneObject& object, const std::function<void(SceneObject&)>& fn) {
    fn(object);
    // Children may change while walking: walk a snapshot.
    std::vector<Transform*> children = object.transform().children();
    for (Transform* c : children) {
        forEachPreOrder(c->object(), fn);
    }
}
} // namespace

World::World() : random_(detail::threadRandom()) {
    liveWorlds.push_back(this);
    currentWorld = this;
}

World::~World() {
    // The hooks of the teardown see this world as theirs.
    {
        Running running(*this);
        tearDownAll();
    }
    std::erase(liveWorlds, this);
    if (currentWorld == this) {
        currentWorld = lastLive();
    }
}

void World::tearDownAll() {
    // Tear everything down while the subsystems still exist.
    for (auto& o : objects_) {
        if (!o->destroyed_ && o->transform_.parent_ == nullptr) {
            tearDown(*o);
        }
    }
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        routines_[i]->stopped = true;
        destroyFrame(*routines_[i]);
    }
    routines_.clear();
    componentGraveyard_.clear();
    objects_.clear();
    values_.clear();
    while (!systems_.empty()) {
        systems_.pop_back();
    }
}

World& World::current() {
    assert(currentWorld != nullptr && "World::current: create a platform::World first");
    return *currentWorld;
}

World* World::tryCurrent() {
    return currentWorld;
}

World::Running::Running(World& world) : previous_(currentWorld) {
    currentWorld = &world;
}

World::Running::~Running() {
    // The world before may have gone meanwhile.
    bool alive = std::find(liveWorlds.begin(), liveWorlds.end(), previous_) != liveWorlds.end();
    currentWorld = alive ? previous_ : lastLive();
}

// --- objects -------------------------------------------------------------------

SceneObject& World::adopt(std::unique_ptr<SceneObject> object, int group) {
    SceneObject& ref = *object;
    ref.group_ = group;
    ref.dormant_ =
        group == kTemplateGroup ||
        std::find(dormantGroups_.begin(), dormantGroups_.end(), group) != dormantGroups_.end();
    objects_.push_back(std::move(object));
    return ref;
}

SceneObject& World::create(std::string name) {
    SceneObject& o = adopt(std::make_unique<SceneObject>(*this, std::move(name)), activeGroup_);
    o.activeInHierarchy_ = true;
    return o;
}

SceneObject& World::create(std::string name, Transform& parent) {
    SceneObject& o =
        adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent.object().group_);
    o.transform_.parent_ = &parent;
    parent.children_.push_back(&o.transform_);
    o.activeInHierarchy_ = parent.object().activeInHierarchy_;
    return o;
}

SceneObject& World::createTemplate(std::string name) {
    return adopt(std::make_unique<SceneObject>(*this, std::move(name)), kTemplateGroup);
}

SceneObject& World::copyHierarchy(const SceneObject& source, Transform* parent) {
    CloneContext::Map map;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;

    // First the objects, so that every reference target exists before any component is copied.
    std::function<SceneObject&(const SceneObject&, Transform*)> copyObjects =
        [&](const SceneObject& src, Transform* into) -> SceneObject& {
        int group = into != nullptr ? into->object().group_ : activeGroup_;
        SceneObject& dst = adopt(std::make_unique<SceneObject>(*this, src.name_), group);
        dst.tag_ = src.tag_;
        dst.tagId_ = src.tagId_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        dst.transform_.localPosition_ = src.transform_.localPosition_;
        dst.transform_.localRotation_ = src.transform_.localRotation_;
        dst.transform_.localScale_ = src.transform_.localScale_;
        dst.transform_.stamp();
        if (into != nullptr) {
            dst.transform_.parent_ = into;
            into->children_.push_back(&dst.transform_);
        }
        dst.activeInHierarchy_ =
            dst.activeSelf_ && (into == nullptr || into->object().activeInHierarchy_);
        map[src.anchor().get()] = dst.anchor();
        for (auto& c : src.components_) {
            map[c->anchor().get()] = std::make_shared<Anchor>();
        }
        pairs.emplace_back(&src, &dst);
        for (const Transform* child : src.transform_.children_) {
            copyObjects(child->object(), &dst.transform_);
        }
        return dst;
    };

    HookBatch batch(*this);
    SceneObject& root = copyObjects(source, parent);
    {
        CloneContext context(map);
        for (auto& [src, dst] : pairs) {
            for (auto& c : src->components_) {
                if (c->destroyed_) {
                    continue;
                }
                std::unique_ptr<Component> copy = c->clone();
                checkCloneType(*c, *copy);
                copy->object_ = dst;
                Component& attached = *copy;
                dst->components_.push_back(std::move(copy));
                attached.onAttach();
            }
        }
    }
    batchQueue_.push_back(&root);
    return root;
}

SceneObject& World::instantiate(const SceneObject& source) {
    HookBatch batch(*this);
    return copyHierarchy(source, nullptr);
}

SceneObject& World::instantiate(const SceneObject& source, Vec3 position, Quat rotation) {
    HookBatch batch(*this);
    SceneObject& copy = copyHierarchy(source, nullptr);
    copy.transform_.localPosition_ = position;
    copy.transform_.localRotation_ = glm::normalize(rotation);
    copy.transform_.stamp();
    return copy;
}

SceneObject& World::instantiate(const SceneObject& source, Transform& parent) {
    HookBatch batch(*this);
    return copyHierarchy(source, &parent);
}

void World::destroy(SceneObject* object) {
    if (object == nullptr || object->destroyed_ || object->destroyPending_) {
        return;
    }
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void World::destroy(Component* component) {
    if (component == nullptr || component->destroyed_ || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void World::keepAcrossLoads(SceneObject& object) {
    SceneObject& root = object.transform_.root().object();
    if (root.dormant_) {
        return;
    }
    setGroup(root, kPersistentGroup);
}

void World::setGroup(SceneObject& object, int group) {
    bool dormant =
        group == kTemplateGroup ||
        std::find(dormantGroups_.begin(), dormantGroups_.end(), group) != dormantGroups_.end();
    forEachPreOrder(object, [group, dormant](SceneObject& o) {
        o.group_ = group;
        o.dormant_ = dormant;
    });
}

void World::setGroupDormant(int group, bool dormant) {
    auto it = std::find(dormantGroups_.begin(), dormantGroups_.end(), group);
    if (dormant) {
        if (it == dormantGroups_.end()) {
            dormantGroups_.push_back(group);
        }
        return;
    }
    if (it == dormantGroups_.end()) {
        return;
    }
    dormantGroups_.erase(it);
    HookBatch batch(*this);
    for (auto& o : objects_) {
        if (o->group_ == group && !o->destroyed_) {
            o->dormant_ = false;
            if (o->transform_.parent_ == nullptr) {
                batchQueue_.push_back(o.get());
            }
        }
    }
}

std::vector<SceneObject*> World::roots(int group) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (o != nullptr && !o->destroyed_ && o->group_ == group &&
            o->transform_.parent_ == nullptr) {
            out.push_back(o.get());
        }
    }
    return out;
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(std::count_if(
        objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr && !o->destroyed_; }));
}

int World::rootIndex(const SceneObject& object) const {
    int index = 0;
    for (const auto& o : objects_) {
        if (o.get() == &object) {
            return index;
        }
        if (o != nullptr && !o->destroyed_ && o->group_ == object.group_ &&
            o->transform_.parent_ == nullptr) {
            ++index;
        }
    }
    return index;
}

void World::setRootIndex(SceneObject& object, int index) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it == objects_.end()) {
        return;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    int seen = 0;
    auto pos = objects_.begin();
    for (; pos != objects_.end(); ++pos) {
        auto& o = *pos;
        if (o != nullptr && !o->destroyed_ && o->group_ == object.group_ &&
            o->transform_.parent_ == nullptr) {
            if (seen == index) {
                break;
            }
            ++seen;
        }
    }
    objects_.insert(pos, std::move(owned));
}

void World::onReparented(SceneObject& object) {
    Transform* parent = object.transform_.parent_;
    if (parent != nullptr && parent->object().group_ != object.group_) {
        setGroup(object, parent->object().group_);
    }
    refreshActive(object);
}

// --- lifecycle -------------------------------------------------------------------

World::HookBatch::HookBatch(World& world) : world_(world), running_(world) {
    ++world_.batchDepth_;
}

World::HookBatch::~HookBatch() {
    if (--world_.batchDepth_ > 0) {
        return;
    }
    // Hooks may create more objects: take the queue as it grows.
    ++world_.batchDepth_;
    std::vector<Ref<SceneObject>> queue;
    for (SceneObject* o : world_.batchQueue_) {
        queue.emplace_back(o);
    }
    world_.batchQueue_.clear();
    --world_.batchDepth_;
    for (auto& ref : queue) {
        if (SceneObject* o = ref.get()) {
            world_.syncSubtree(*o);
        }
    }
}

void World::attachComponent(SceneObject& object, std::unique_ptr<Component> component) {
    assert(component->object_ == nullptr && "addComponent: component already attached");
    Component& c = *component;
    c.object_ = &object;
    object.components_.push_back(std::move(component));
    c.onAttach();
    if (auto* b = c.asBehaviour()) {
        if (batchDepth_ > 0) {
            batchQueue_.push_back(&object);
        } else {
            syncLifecycle(*b);
        }
    }
}

void World::setObjectActive(SceneObject& object, bool active) {
    object.activeSelf_ = active;
    refreshActive(object);
}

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
    if (activeDepth_ == activeScratch_.size()) {
        activeScratch_.push_back(std::make_unique<ActiveScratch>());
    }
    ActiveScratch& s = *activeScratch_[activeDepth_];
    struct Level {
        std::size_t& depth;
        ActiveScratch& s;
        explicit Level(std::size_t& d, ActiveScratch& scratch) : depth(d), s(scratch) { ++depth; }
        ~Level() {
            s.changed.clear();
            s.refs.clear();
            s.comps.clear();
            --depth;
        }
    } level(activeDepth_, s);
    collectActiveChanges(object, parentActive, s.changed);
    if (batchDepth_ > 0) {
        batchQueue_.insert(batchQueue_.end(), s.changed.begin(), s.changed.end());
        return;
    }
    s.refs.assign(s.changed.begin(), s.changed.end());
    for (auto& ref : s.refs) {
        SceneObject* o = ref.get();
        if (o == nullptr) {
            continue;
        }
        s.comps.clear();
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
    if (auto* b = component.asBehaviour(); b != nullptr && batchDepth_ == 0) {
        syncLifecycle(*b);
    }
}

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

void World::syncLifecycle(Behaviour& b) {
    if (b.destroyed_) {
        return;
    }
    SceneObject& o = *b.object_;
    bool objectLive = !o.destroyed_ && o.activeInHierarchy_ && !o.dormant_;
    if (!objectLive) {
        stopAllRoutines(b);
        if (b.enabledCalled_) {
            b.enabledCalled_ = false;
            b.onDisable();
        }
        return;
    }
    if (!b.created_) {
        b.created_ = true;
        b.pendingBegin_ = true;
        pendingBegins_.push_back(&b);
        b.onCreate();
        if (b.destroyed_ || !o.activeInHierarchy_) {
            return;
        }
    }
    bool wanted = b.enabled_ && o.activeInHierarchy_ && !o.destroyed_;
    if (wanted && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.onEnable();
    } else if (!wanted && b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.onDisable();
    }
}

// --- destruction -------------------------------------------------------------

void World::tearDownComponent(Component& c) {
    if (c.destroyed_) {
        return;
    }
    if (auto* b = c.asBehaviour()) {
        stopAllRoutines(*b);
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->onDisable();
        }
        if (b->created_) {
            b->onTeardown();
        }
        if (b->listed_ != 0 || b->pendingBegin_) {
            listsDirty_ = true;
        }
        stopAllRoutines(*b);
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
    objectsDirty_ = true;
}

void World::tearDownGroup(int group) {
    for (SceneObject* root : roots(group)) {
        tearDown(*root);
    }
}

void World::flushDestruction() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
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
                componentGraveyard_.push_back(std::move(*it));
                list.erase(it);
            }
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.get()) {
                tearDown(*o);
            }
        }
    }
    if (listsDirty_) {
        compactLists();
    }
    // Frames of stopped routines go before the memory their locals may point into.
    destroyStoppedFrames();
    if (objectsDirty_) {
        std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
        objectsDirty_ = false;
    }
    componentGraveyard_.clear();
}

void World::compactLists() {
    auto gone = [](Behaviour* b) { return b == nullptr || b->destroyed_; };
    std::erase_if(pendingBegins_, gone);
    for (auto* list : {&frameList_, &lateList_, &physicsList_, &debugList_, &guiList_}) {
        std::erase_if(*list, gone);
    }
    listsDirty_ = false;
}

// --- frame stages -----------------------------------------------------------

void World::runPendingBegins() {
    if (pendingBegins_.empty()) {
        return;
    }
    // Nested calls find the scratch taken and use a fresh buffer.
    std::vector<Behaviour*> pending = std::move(beginScratch_);
    pending.clear();
    pending.swap(pendingBegins_);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Behaviour* b = pending[i];
        if (b->destroyed_) {
            continue;
        }
        if (!b->isActiveAndEnabled()) {
            pendingBegins_.push_back(b);
            continue;
        }
        b->pendingBegin_ = false;
        b->begun_ = true;
        b->onBegin();
        if (b->destroyed_) {
            continue;
        }
        frameList_.push_back(b);
        lateList_.push_back(b);
        physicsList_.push_back(b);
        debugList_.push_back(b);
        guiList_.push_back(b);
        b->listed_ = Behaviour::kFrame | Behaviour::kLateFrame | Behaviour::kPhysicsStep |
                     Behaviour::kDrawDebug | Behaviour::kOverlayGui;
    }
    pending.clear();
    beginScratch_ = std::move(pending);
}

void World::runList(std::vector<Behaviour*>& list, Behaviour::Hook hook, void (Behaviour::*op)()) {
    bool drop = false;
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Behaviour* b = list[i];
        // isActiveAndEnabled() written out: the lists are walked for every
        // behaviour each frame, and the call was not inlined.
        const SceneObject* o = b != nullptr ? b->object_ : nullptr;
        if (o == nullptr || !b->enabled_ || b->destroyed_ || !o->activeInHierarchy_ ||
            o->dormant_) {
            continue;
        }
        (b->*op)();
        if ((b->unusedHooks_ & hook) != 0) {
            // The base hook ran: this behaviour does not use it.
            b->listed_ &= static_cast<std::uint8_t>(~hook);
            list[i] = nullptr;
            drop = true;
        }
    }
    if (drop) {
        std::erase(list, nullptr);
    }
}

void World::runPhysicsStepHooks() {
    runList(physicsList_, Behaviour::kPhysicsStep, &Behaviour::onPhysicsStep);
}
void World::runFrameHooks() {
    runList(frameList_, Behaviour::kFrame, &Behaviour::onFrame);
}
void World::runLateFrameHooks() {
    runList(lateList_, Behaviour::kLateFrame, &Behaviour::onLateFrame);
}
void World::runDrawDebug() {
    runList(debugList_, Behaviour::kDrawDebug, &Behaviour::onDrawDebug);
}
void World::runOverlayGui() {
    runList(guiList_, Behaviour::kOverlayGui, &Behaviour::onOverlayGui);
}

// --- routines ------------------------------------------------------------------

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
    auto state = std::make_unique<RoutineState>();
    state->handle = h;
    state->owner = Ref<Behaviour>(owner);
    state->world = this;
    state->id = nextRoutineId_++;
    h.promise().state = state.get();
    RoutineState* s = state.get();
    routines_.push_back(std::move(state));
    RoutineHandle handle{s->id};
    resume(*s);
    return s->stopped ? RoutineHandle{} : handle;
}

void World::resume(RoutineState& s) {
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) {
        s.stopped = true;
    }
    // Stopped while it ran (by itself or by code it called): it is suspended now.
    if (s.stopped) {
        destroyFrame(s);
    }
}

void World::destroyFrame(RoutineState& s) {
    if (s.running || !s.handle) {
        return;
    }
    // The frame's locals may call back into the routines (stop, start): the handle
    // is cleared first so this frame is never destroyed twice.
    Routine::Handle h = s.handle;
    s.handle = nullptr;
    h.destroy();
    routinesDirty_ = true;
}

void World::stopRoutine(Behaviour& owner, RoutineHandle handle) {
    // By index: destroying a frame may start routines, which grows the list.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        if (r.id == handle.id && r.owner.get() == &owner) {
            r.stopped = true;
            destroyFrame(r);
        }
    }
}

void World::stopAllRoutines(Behaviour& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        if (!r.stopped && r.owner.get() == &owner) {
            r.stopped = true;
            destroyFrame(r);
        }
    }
}

std::size_t World::runningRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->stopped; }));
}

void World::resumeRoutines() {
    const long long frame = time_.frameCount();
    const double now = time_.time();
    const double realNow = time_.unscaledTime();
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->stopped || s->running) {
            continue;
        }
        // Owners stop their routines before they go; one that is gone never resumes.
        if (!s->owner) {
            s->stopped = true;
            destroyFrame(*s);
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
            resume(*s);
        }
    }
    dropStoppedRoutines();
}

void World::destroyStoppedFrames() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        if (!r.stopped && !r.owner) {
            r.stopped = true;
        }
        if (r.stopped) {
            destroyFrame(r);
        }
    }
}

void World::dropStoppedRoutines() {
    if (!routinesDirty_) {
        return;
    }
    // Never the bookkeeping of one that runs: its frame points at it.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) {
        return r->stopped && !r->running && !r->handle;
    });
    routinesDirty_ = std::any_of(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<RoutineState>& r) { return r->stopped; });
}

} // namespace platform
