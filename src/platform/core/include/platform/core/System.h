// Base of the engine subsystems a World owns (physics, scenes, input, UI, drawing).
// Each is created on first use by World::system<T>() and lives as long as the World.
#pragma once

namespace platform {

class World;

class System {
public:
    explicit System(World& world) : world_(&world) {}
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    World& world() const { return *world_; }

private:
    World* world_;
};

} // namespace platform
