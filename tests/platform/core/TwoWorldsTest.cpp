// Two worlds alive in one process and stepped alternately: each sees its own
// main camera, event system, clock, routines, physics events, random draws and
// per-world statics, whichever was created last.
#include "platform/app/Application.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Two applications are stepped in turn in one process, and static lookups must follow the world
// whose frame is running. A Side builds one world and hands its Probe the expected camera, event
// system and animator. While frames run, the Probe compares the lookups with these and records
// draws, trigger times, wakes and sensor hits, which the tests read afterwards. Those pointers
// must be set before the first frame, because the Probe dereferences its animator there. The last
// two tests use bare worlds to check which one is current and what a per-world slot starts from.
PerWorld<int> framesSeen{0};

// Records, every frame, what the static lookups answer in the world it runs in.
class Probe : public Behaviour {
    PLATFORM_COMPONENT(Probe)
public:
    Camera* ownCamera = nullptr;
    EventSystem* ownEvents = nullptr;
    Animator* ownAnimator = nullptr;
    // Stays false once a frame has failed, so one wrong answer among 150 still shows at the end.
    bool lookupsOwn = true;
    std::vector<std::uint32_t> draws;
    std::vector<double> flashTimes;
    std::vector<std::string> sensors;
    int routineWakes = 0;

    // Wakes are counted from this time and not from zero, since the clock may already have moved
    // when onBegin runs.
    double beganAt = 0.0;

    void onBegin() override {
        beganAt = world().time().time();
        startRoutine(wakeEverySecond(this));
    }
    void onFrame() override {
        lookupsOwn = lookupsOwn && Camera::main() == ownCamera &&
                     EventSystem::current() == ownEvents && &World::current() == &world();
        draws.push_back(Random::shared().next());
        // Reads and writes the slot of the world being stepped; one value shared by both probes
        // would reach 300 after 150 frames each.
        framesSeen = framesSeen + 1;
        ownAnimator->setTrigger("flash");
        flashTimes.push_back(ownAnimator->lastTriggerTime());
    }
    void onSensorEnter(Collider& other) override { sensors.push_back(other.object().name()); }

private:
    // Counts after the wait, so the first wake comes a second after the start. It loops without
    // end on a bare pointer, so it must not be resumed once the probe is gone.
    static Routine wakeEverySecond(Probe* self) {
        while (true) {
            co_await WaitSeconds{1.0};
            ++self->routineWakes;
        }
    }
};

// Moves its kinematic body along +x in physics steps.
class Drift : public Behaviour {
    PLATFORM_COMPONENT(Drift)
public:
    void onPhysicsStep() override {
        auto& rb = *object().getComponent<Rigidbody>();
        // With a fixed step of 0.02 s this adds 0.08 a step. The boat (radius 0.3) meets the ship
        // (radius 1, at x = 5) from x = 3.7, so in step 47, at 3.76.
        rb.movePosition(rb.position() + Vec3(4.0f * world().time().fixedStep(), 0, 0));
    }
};

// One world with a camera, an event system, a probe, and a boat that drifts
// into a ship after about a second.
struct Side {
    // Must stay declared before world, which is initialised from it.
    std::unique_ptr<Application> app = std::make_unique<Application>();
    World& world = app->world();
    Probe* probe = nullptr;

    Side(const std::string& name, float timeScale) {
        world.time().setTimeScale(timeScale);
        // Both sides use one seed: a generator shared between them would be split by the
        // alternating frames, and the two lists of draws would differ.
        world.random().setSeed(99);
        SceneObject& cam = world.create(name + " camera");
        cam.setTag(Camera::kMainCameraTag);
        Camera& camera = cam.addComponent<Camera>();
        SceneObject& ui = world.create(name + " events");
        EventSystem& events = ui.addComponent<EventSystem>();
        SceneObject& ship = world.create(name + " ship");
        ship.transform().setPosition(Vec3(5, 0, 0));
        ship.addComponent<SphereCollider>(1.0f).setTrigger(true);
        probe = &ship.addComponent<Probe>();
        probe->ownCamera = &camera;
        probe->ownEvents = &events;
        probe->ownAnimator = &ship.addComponent<Animator>();
        SceneObject& boat = world.create(name + " boat");
        boat.addComponent<SphereCollider>(0.3f).setTrigger(true);
        boat.addComponent<Rigidbody>().setKinematic(true);
        boat.addComponent<Drift>();
    }
    void frame() { app->loop().runFrame(1.0 / 60.0); }
};

TEST(TwoWorldsTest, EachWorldSteppedAlternatelySeesOnlyItsOwn) {
    Side first("first", 1.0f);
    Side second("second", 2.0f);
    // The second world is the last created: outside a frame it is the current one.
    EXPECT_EQ(&World::current(), &second.world);
    for (int i = 0; i < 150; ++i) {
        first.frame();
        second.frame();
    }
    EXPECT_EQ(&World::current(), &second.world) << "a frame restores the world before it";

    for (Side* s : {&first, &second}) {
        const Probe& p = *s->probe;
        EXPECT_TRUE(p.lookupsOwn) << "Camera::main, EventSystem::current and the current world";
        // Ends the test on a wrong count, as back() below is undefined on an empty vector.
        ASSERT_EQ(p.flashTimes.size(), 150u);
        EXPECT_DOUBLE_EQ(p.flashTimes.back(), s->world.time().time())
            << "an animator's flash clock is its own world's";
        EXPECT_EQ(framesSeen.in(s->world), 150);
        // One wake per game second of its own clock.
        EXPECT_EQ(p.routineWakes, static_cast<int>(s->world.time().time() - p.beganAt + 1e-9));
        // 150 frames make 2.5 s, or 5 s at double scale. The lower bounds keep a stopped clock,
        // with 0 wakes expected and 0 seen, from passing.
        EXPECT_GE(p.routineWakes, s == &first ? 2 : 4);
        EXPECT_EQ(p.sensors, std::vector<std::string>{s == &first ? "first boat" : "second boat"});
    }
    EXPECT_NEAR(second.world.time().time(), 2.0 * first.world.time().time(), 1e-6);
    EXPECT_EQ(first.probe->draws, second.probe->draws) << "the same seed, the same draws";
}

TEST(TwoWorldsTest, OlderWorldKeepsItsCameraAndCurrentFallsBackWhenTheLastGoes) {
    auto older = std::make_unique<Side>("older", 1.0f);
    {
        Side newer("newer", 1.0f);
        older->frame();
        EXPECT_TRUE(older->probe->lookupsOwn);
        EXPECT_EQ(Camera::main(), newer.probe->ownCamera) << "outside frames, the last created";
    }
    EXPECT_EQ(&World::current(), &older->world);
    EXPECT_EQ(Camera::main(), older->probe->ownCamera);
    older.reset();
    EXPECT_EQ(World::tryCurrent(), nullptr);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST(TwoWorldsTest, WorldsDestroyedOutOfOrderLeaveNoDanglingCurrent) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    auto c = std::make_unique<World>();
    // Removing b from the middle leaves c current; when c goes too, the choice has to skip b and
    // fall to a.
    b.reset();
    EXPECT_EQ(World::tryCurrent(), c.get());
    c.reset();
    EXPECT_EQ(World::tryCurrent(), a.get()) << "the last created one still alive";
    {
        // A world created inside a running scope takes over as current, and destroying it must
        // give the place back to a.
        World::Running running(*a);
        auto d = std::make_unique<World>();
        EXPECT_EQ(World::tryCurrent(), d.get());
        d.reset();
        EXPECT_EQ(World::tryCurrent(), a.get());
    }
    a.reset();
    EXPECT_EQ(World::tryCurrent(), nullptr);
}

TEST(TwoWorldsTest, PerWorldSlotsStartFromTheirInitialValueInEachWorld) {
    static PerWorld<std::vector<int>> registry{std::vector<int>{7}};
    registry->push_back(1); // no world: the slot's own value
    // The world's copy starts from {7} and not from the {7, 1} that the slot holds by now.
    World a;
    registry->push_back(2);
    World b;
    registry->push_back(3);
    EXPECT_EQ(registry.in(a), (std::vector<int>{7, 2}));
    EXPECT_EQ(registry.in(b), (std::vector<int>{7, 3}));
    {
        World::Running running(a);
        EXPECT_EQ(registry->size(), 2u);
    }
}

} // namespace
