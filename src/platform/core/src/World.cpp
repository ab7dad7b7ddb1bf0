// The world's objects and groups, and which world is current on a thread.
#include "platform/core/World.h"

#include "WorldInsides.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <string>

namespace platform {

namespace {
// Per thread, so that two threads may each run worlds of their own.
thread_local World* currentWorld = nullptr;
// Alive on this thread, in creation order.
thread_local std::vector<World*> liveWorlds;

// The newest world still alive on this thread, which takes over when the current one goes away.
World* lastLive() {
    return liveWorlds.empty() ? nullptr : liveWorlds.back();
}
} // namespace

World::World() : random_(detail::threadRandom()), in_(std::make_unique<WorldInsides>()) {
    liveWorlds.push_back(this);
    currentWorld = this;
}

World::~World() {
    // The hooks of the teardown see this world as theirs.
    {
        // Must end before this world leaves liveWorlds. If this world was already current, Running
        // restores it here, and the check below then passes the role to the newest world left.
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
    in_->stopEverything();
    in_->componentGraveyard.clear();
    objects_.clear();
    values_.clear();
    // Popping destroys the last system first, an order that clear() does not promise.
    while (!systems_.empty()) {
        systems_.pop_back();
    }
}

World& World::current() {
    // A current world is a precondition here; callers that may run without one use tryCurrent.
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
    // Null is not in the list either, so having had no previous world also leads to the newest
    // live one.
    currentWorld = alive ? previous_ : lastLive();
}

WorldInsides& WorldInsides::of(World& world) {
    return *world.in_;
}

bool WorldInsides::dormant(int group) const {
    // The template group is dormant without being listed, so setGroupDormant cannot wake it.
    return group == World::kTemplateGroup ||
           std::find(dormantGroups.begin(), dormantGroups.end(), group) != dormantGroups.end();
}

// --- objects -------------------------------------------------------------------

SceneObject& World::adopt(std::unique_ptr<SceneObject> object, int group) {
    // Taken before the move. It stays valid as objects_ grows, because the vector holds pointers
    // and the objects themselves do not move.
    SceneObject& ref = *object;
    ref.group_ = group;
    ref.dormant_ = in_->dormant(group);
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
    // Linked by hand instead of through setParent: the object is new, so it has no world pose to
    // keep, and adopt has already given it the parent's group.
    o.transform_.parent_ = &parent;
    parent.children_.push_back(&o.transform_);
    o.activeInHierarchy_ = parent.object().activeInHierarchy_;
    return o;
}

SceneObject& World::createTemplate(std::string name) {
    return adopt(std::make_unique<SceneObject>(*this, std::move(name)), kTemplateGroup);
}

void World::destroy(SceneObject* object) {
    if (object == nullptr || object->destroyed_ || object->destroyPending_) {
        return;
    }
    // Further calls return early on this flag, so an object enters the queue only once.
    object->destroyPending_ = true;
    in_->destroyQueue.emplace_back(object);
}

void World::destroy(Component* component) {
    if (component == nullptr || component->destroyed_ || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    in_->componentDestroyQueue.emplace_back(component);
}

void World::keepAcrossLoads(SceneObject& object) {
    // The whole hierarchy moves, starting from its root, because a child shares its parent's
    // group. A dormant root, such as a template, stays where it is.
    SceneObject& root = object.transform_.root().object();
    if (root.dormant_) {
        return;
    }
    setGroup(root, kPersistentGroup);
}

void World::setGroup(SceneObject& object, int group) {
    const bool dormant = in_->dormant(group);
    forEachPreOrder(object, [group, dormant](SceneObject& o) {
        o.group_ = group;
        o.dormant_ = dormant;
    });
}

void World::setGroupDormant(int group, bool dormant) {
    auto& groups = in_->dormantGroups;
    auto it = std::find(groups.begin(), groups.end(), group);
    // Going dormant only lists the group: objects already in it keep their flag, while adopt and
    // setGroup mark those that enter later.
    if (dormant) {
        if (it == groups.end()) {
            groups.push_back(group);
        }
        return;
    }
    if (it == groups.end()) {
        return;
    }
    groups.erase(it);
    HookBatch batch(*this);
    for (auto& o : objects_) {
        if (o->group_ == group && !o->destroyed_) {
            // The flag is cleared on children too, but only roots are queued.
            o->dormant_ = false;
            if (o->transform_.parent_ == nullptr) {
                in_->batchQueue.push_back(o.get());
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
    // The order of objects_ is the order of the roots. The index counts live roots of the same
    // group that come earlier: for A, X, B with X in another group, B has index 1.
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
    // Ownership is moved out first, since erasing the element would otherwise delete the object.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    int seen = 0;
    auto pos = objects_.begin();
    for (; pos != objects_.end(); ++pos) {
        auto& o = *pos;
        if (o != nullptr && !o->destroyed_ && o->group_ == object.group_ &&
            o->transform_.parent_ == nullptr) {
            // The object is already out, so index counts the other roots: moving A to 1 in A B C
            // stops at C and gives B A C. An index past the last root leaves pos at the end.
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
    // Detaching to the root keeps the old group. The group is settled before refreshActive, which
    // then runs with the new group and dormant flags in place.
    if (parent != nullptr && parent->object().group_ != object.group_) {
        setGroup(object, parent->object().group_);
    }
    refreshActive(object);
}

} // namespace platform
