// The world: owns every scene object, runs the lifecycle hooks, routines and
// deferred destruction, keeps the time, the random source and the subsystems.
// The frame loop (platform/app/FrameLoop) calls its stages in order; nothing
// else can. Its insides (hook lists, routines, queues) live in src/.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WorldInsides;
namespace detail {
// One world's value of a per-world slot (platform/core/PerWorld.h).
struct WorldValue {
    virtual ~WorldValue() = default;
};
} // namespace detail

class World {
public:
    // Groups own objects: scenes have ids from 1; these two are special.
    static constexpr int kPersistentGroup = -1;
    static constexpr int kTemplateGroup = -2;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world this thread runs now: the frame loop, scene loads, hook
    // batches and a world's own teardown make their world current for their
    // duration. Outside them, the last created world still alive on this thread.
    static World& current();
    static World* tryCurrent();

    // Makes a world current while it lives, then restores the one before.
    class Running {
    public:
        explicit Running(World& world);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        World* previous_;
    };

    Time& time() { return time_; }
    Screen& screen() { return screen_; }
    // This world's own source: the same seed gives the same draws in every world.
    Random& random() { return random_; }

    // --- objects ---------------------------------------------------------
    // A new active root object in the active scene.
    SceneObject& create(std::string name);
    // A new active object under a parent (in the parent's scene or template).
    SceneObject& create(std::string name, Transform& parent);
    // A new root of an object template: outside every scene, no hook ever runs on it.
    SceneObject& createTemplate(std::string name);

    // Copies an object hierarchy (usually a template) with its components'
    // current values; references into the copied hierarchy follow the copy.
    SceneObject& instantiate(const SceneObject& source);
    SceneObject& instantiate(const SceneObject& source, Vec3 position, Quat rotation);
    // Under a parent, keeping the source's local position, rotation and scale.
    SceneObject& instantiate(const SceneObject& source, Transform& parent);
    // Copies the component's object; answers the copy's matching component.
    template <class T> T& instantiate(const T& component, Vec3 position, Quat rotation) {
        return matching(component, instantiate(component.object(), position, rotation));
    }
    template <class T> T& instantiate(const T& component, Transform& parent) {
        return matching(component, instantiate(component.object(), parent));
    }

    // Queues destruction at the end of the frame. Null or already destroyed: nothing.
    void destroy(SceneObject* object);
    void destroy(Component* component);

    // The object (a root) survives scene loads from now on.
    void keepAcrossLoads(SceneObject& object);

    // The first active, enabled component of a type in the live scenes, in creation order.
    template <class T> T* findFirst() const {
        for (const auto& o : objects_) {
            if (o == nullptr || o->destroyed_ || o->dormant_ || !o->activeInHierarchy_) {
                continue;
            }
            for (auto& c : o->components_) {
                if (auto* t = dynamic_cast<T*>(c.get());
                    t != nullptr && c->enabled_ && !c->destroyed_) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o == nullptr || o->destroyed_ || o->dormant_ || !o->activeInHierarchy_) {
                continue;
            }
            for (auto& c : o->components_) {
                if (auto* t = dynamic_cast<T*>(c.get());
                    t != nullptr && c->enabled_ && !c->destroyed_) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    // Root objects of a group in sibling order.
    std::vector<SceneObject*> roots(int group) const;
    std::size_t objectCount() const;

    // --- subsystems --------------------------------------------------------
    // Found by one address per type: comparing type_index values costs a string
    // compare on every miss, and the frame loop asks for its systems many times.
    template <class T> T& system() {
        for (auto& [type, s] : systems_) {
            if (type == componentTypeId<T>()) {
                return static_cast<T&>(*s);
            }
        }
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        systems_.emplace_back(componentTypeId<T>(), std::move(s));
        return ref;
    }
    template <class T> T* findSystem() const {
        for (auto& [type, s] : systems_) {
            if (type == componentTypeId<T>()) {
                return static_cast<T*>(s.get());
            }
        }
        return nullptr;
    }

    // --- scenes (used by the scene manager) -------------------------------
    int createGroup() { return nextGroup_++; }
    // Objects of a dormant group run no hooks and are not found; waking the
    // group runs their hooks as if they had just been created.
    void setGroupDormant(int group, bool dormant);
    int activeGroup() const { return activeGroup_; }
    void setActiveGroup(int group) { activeGroup_ = group; }
    // Tears down every object of a group now: onTeardown runs and references
    // read as none; the memory is released at the end of the frame.
    void tearDownGroup(int group);

    // While a batch lives, creations and activations run no hooks; when the
    // outermost batch ends they run, in creation order (as when a scene loads).
    class HookBatch {
    public:
        explicit HookBatch(World& world);
        ~HookBatch();
        HookBatch(const HookBatch&) = delete;
        HookBatch& operator=(const HookBatch&) = delete;

    private:
        World& world_;
        Running running_;
    };

    // Routines started on this world's behaviours that have not finished.
    std::size_t runningRoutines() const;
    long long frameIndex() const { return time_.frameCount(); }

private:
    template <class T> friend class PerWorld;
    friend class Behaviour;
    friend class Component;
    friend class FrameLoop;
    friend class SceneObject;
    friend class Transform;
    friend struct WorldInsides;

    template <class T> static T& matching(const T& component, SceneObject& copy) {
        const auto& src = component.object().components_;
        for (std::size_t i = 0; i < src.size(); ++i) {
            if (src[i].get() == &component) {
                return static_cast<T&>(*copy.components_[i]);
            }
        }
        return *copy.template getComponent<T>();
    }

    // --- frame stages (FrameLoop only) -------------------------------------
    void runPhysicsStepHooks();
    void runPendingBegins();
    void runFrameHooks();
    void resumeRoutines();
    void runLateFrameHooks();
    void runDrawDebug();
    void runOverlayGui();
    void flushDestruction();

    // --- for the objects, components and behaviours of this world ----------
    void onReparented(SceneObject& object);
    int rootIndex(const SceneObject& object) const;
    void setRootIndex(SceneObject& object, int index);
    void attachComponent(SceneObject& object, std::unique_ptr<Component> component);
    void setObjectActive(SceneObject& object, bool active);
    void setComponentEnabled(Component& component, bool enabled);
    RoutineHandle startRoutine(Behaviour& owner, Routine routine);
    void stopRoutine(Behaviour& owner, RoutineHandle handle);
    void stopAllRoutines(Behaviour& owner);
    void setExecutionOrder(Behaviour& behaviour, int order);
    std::uint64_t* transformChanges() { return &transformChanges_; }

    SceneObject& adopt(std::unique_ptr<SceneObject> object, int group);
    SceneObject& copyHierarchy(const SceneObject& source, Transform* parent);
    void setGroup(SceneObject& object, int group);
    void refreshActive(SceneObject& object);
    static void collectActiveChanges(SceneObject& object, bool above,
                                     std::vector<SceneObject*>& changed);
    void syncLifecycle(Behaviour& behaviour);
    void syncSubtree(SceneObject& object);
    void tearDown(SceneObject& object);
    void tearDownComponent(Component& component);
    void tearDownAll();
    void runList(std::vector<Behaviour*>& list, Behaviour::Hook hook, void (Behaviour::*op)());
    void compactLists();

    Time time_;
    Screen screen_;
    Random random_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::pair<const void*, std::unique_ptr<System>>> systems_;
    // Values of the per-world slots, by slot index; made on first use.
    std::vector<std::unique_ptr<detail::WorldValue>> values_;
    // Hook lists, routines and their pool, queues and scratch buffers.
    std::unique_ptr<WorldInsides> in_;
    std::uint64_t transformChanges_ = 0;
    int nextGroup_ = 1;
    int activeGroup_ = 1;
};

} // namespace platform
