// The collision detector: which touches it reacts to, the tag filter, the
// event list and the removal of its object, on real colliders.
#include "lib/DetectCollider.h"
#include "engine/ToolkitFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using lib::DetectCollider;
using platform::Vec3;
using toolkittest::Probe;

namespace {

// Brings a tagged, kinematic visitor into contact with a DetectCollider in real physics and checks
// its reaction. When both the kind of touch and the tag match, the detector invokes its event list
// and then has its own object removed; otherwise nothing happens to either. Touches are reported
// while frames run, so a test sets up the objects, advances frames, and then reads the call count
// and a Ref that turns empty once the detector's object is gone.
class DetectColliderTest : public toolkittest::ToolkitTest {};

TEST_F(DetectColliderTest, ReactsOnlyToItsKindOfTouchAndToItsExactTag) {
    const struct {
        const char* name;
        // The kind of touch depends on both colliders: a trigger on either side makes it a trigger
        // touch, and two solid ones make a collision.
        DetectCollider::DetectType type;
        bool detectorIsTrigger;
        bool visitorIsTrigger;
        const char* visitorTag;
        bool detected;
    } rows[] = {
        {"solid contact, Collision", DetectCollider::DetectType::Collision, false, false, "Player",
         true},
        {"trigger entered, Trigger", DetectCollider::DetectType::Trigger, true, false, "Player",
         true},
        {"visitor's trigger, Trigger", DetectCollider::DetectType::Trigger, false, true, "Player",
         true},
        {"trigger entered, Collision", DetectCollider::DetectType::Collision, true, false, "Player",
         false},
        {"solid contact, Trigger", DetectCollider::DetectType::Trigger, false, false, "Player",
         false},
        {"tag differs in case", DetectCollider::DetectType::Collision, false, false, "player",
         false},
        {"other tag", DetectCollider::DetectType::Trigger, true, false, "Untagged", false},
    };
    for (const auto& row : rows) {
        auto& probe = world.create("probe").addComponent<Probe>();
        auto& mine = world.create("mine");
        mine.addComponent<platform::SphereCollider>(1.0f).setTrigger(row.detectorIsTrigger);
        auto& detect = mine.addComponent<DetectCollider>();
        detect._detectType = row.type;
        detect._tag = "Player";
        detect._onDetect.add(&probe, &Probe::Hit);

        auto& boat = world.create("boat");
        boat.setTag(row.visitorTag);
        boat.transform().setPosition(Vec3(5, 0, 0));
        boat.addComponent<platform::SphereCollider>(0.5f).setTrigger(row.visitorIsTrigger);
        auto& body = boat.addComponent<platform::Rigidbody>();
        // A kinematic body is moved by the test rather than by forces, so the visitor's path is
        // the same in each row.
        body.setKinematic(true);
        platform::Ref<platform::SceneObject> rmine(mine);

        // At x = 5 the spheres are far apart, since their radii add up to 1.5. No call may come
        // before they touch.
        frames(2);
        EXPECT_EQ(probe.calls, 0) << row.name;
        // At 1.2 the spheres overlap by 0.3. Further frames run with the visitor in place, yet the
        // count must be 1, so a lasting touch is reported once.
        body.movePosition(Vec3(1.2f, 0, 0));
        frames(3);
        EXPECT_EQ(probe.calls, row.detected ? 1 : 0) << row.name;
        EXPECT_EQ(!rmine, row.detected) << row.name << ": the detector's object goes";
        EXPECT_FALSE(boat.destroyed()) << row.name;

        // Rows share one world and place their detectors at the same spot, so whatever a row
        // leaves behind would meet the next row's visitor. The frame lets the removals take
        // effect.
        world.destroy(rmine.get());
        world.destroy(&boat);
        world.destroy(&probe.object());
        frame();
    }
}

TEST_F(DetectColliderTest, TheEventRunsBeforeTheObjectLeavesAtTheEndOfTheFrame) {
    struct Seen {
        bool aliveDuringEvent = false;
    } seen;
    auto& mine = world.create("mine");
    mine.addComponent<platform::SphereCollider>(1.0f).setTrigger(true);
    auto& detect = mine.addComponent<DetectCollider>();
    detect._detectType = DetectCollider::DetectType::Trigger;
    detect._tag = "Player";
    platform::Ref<platform::SceneObject> rmine(mine);
    // Records that the object still exists and is not yet marked for removal, so handlers can use
    // the detector's object while they run.
    detect._onDetect.add([&] { seen.aliveDuringEvent = rmine && !rmine->destroyPending(); });

    auto& boat = world.create("boat");
    boat.setTag("Player");
    // Neither object is given a position, so the two spheres overlap from the start and one frame
    // is enough for the touch.
    boat.addComponent<platform::SphereCollider>(0.5f);
    boat.addComponent<platform::Rigidbody>().setKinematic(true);
    frame();
    EXPECT_TRUE(seen.aliveDuringEvent);
    // Empty after that same frame: the removal waits for the handlers, but not for another frame.
    EXPECT_FALSE(rmine);
    EXPECT_FALSE(errorLogged());
}

} // namespace
