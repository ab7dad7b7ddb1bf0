// Authored event lists: order, empty lists, gone targets, template copies.
#include "platform/core/EventList.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Target writes through this without a check, so its methods may run only while an EventListTest
// exists.
std::vector<std::string>* journal = nullptr;

class Target : public Behaviour {
    PLATFORM_COMPONENT(Target)
public:
    // The name is read at the moment of the call, so an object renamed after the list was authored
    // shows up under its new name.
    void first() { journal->push_back(object().name() + ".first"); }
    void second() { journal->push_back(object().name() + ".second"); }
};

// Keeps a list inside a component, so that instantiating a template copies the list along with the
// object.
class Caller : public Behaviour {
    PLATFORM_COMPONENT(Caller)
public:
    EventList list;
};

class EventListTest : public ::testing::Test {
protected:
    EventListTest() { journal = &calls; }
    ~EventListTest() override { journal = nullptr; }

    World world;
    FrameLoop loop{world};
    std::vector<std::string> calls;
};

TEST_F(EventListTest, InvokesItsCallsInAuthoredOrderAndAnEmptyOneDoesNothing) {
    auto& a = world.create("a").addComponent<Target>();
    auto& b = world.create("b").addComponent<Target>();
    EventList list;
    list.invoke();
    EXPECT_TRUE(calls.empty());

    list.add(&b, &Target::second);
    list.add(&a, &Target::first);
    // The same target and method may be added twice: the list keeps three entries and calls
    // b.second both times.
    list.add(&b, &Target::second);
    list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.second", "a.first", "b.second"}));
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(EventListTest, ACallWhoseTargetIsDestroyedDoesNothing) {
    auto& a = world.create("a").addComponent<Target>();
    auto& b = world.create("b");
    EventList list;
    list.add(&b.addComponent<Target>(), &Target::first);
    list.add(&a, &Target::first);
    world.destroy(&b);
    // The target goes with its object at the end of this frame, while its entry was never removed
    // from the list. Invoking must skip it and go on to a.
    loop.runFrame(1.0 / 60.0);
    list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.first"}));
}

TEST_F(EventListTest, ACallThatChangesTheListChangesOnlyLaterInvocations) {
    auto& a = world.create("a").addComponent<Target>();
    EventList list;
    // The first invocation begins with two entries and calls only those, although this one adds a
    // third. The second begins with three and therefore also reaches a.second.
    list.add([&] { list.add(&a, &Target::second); });
    list.add(&a, &Target::first);
    list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.first"}));
    calls.clear();
    list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.first", "a.second"}));

    EventList self;
    // The call empties the list it is being run from, so it has to outlive its own entry until it
    // returns.
    self.add([&] { self.clear(); });
    self.invoke();
    EXPECT_TRUE(self.empty());
}

TEST_F(EventListTest, ATemplateCopysListCallsTheCopysObjects) {
    auto& outside = world.create("outside").addComponent<Target>();
    auto& root = world.createTemplate("crate");
    // The lid lies inside the template and the other target outside. In a copy the first call must
    // move to the copied lid, while the second keeps its target.
    auto& inner = world.create("lid", root.transform()).addComponent<Target>();
    auto& caller = root.addComponent<Caller>();
    caller.list.add(&inner, &Target::first);
    caller.list.add(&outside, &Target::second);

    auto& copy = world.instantiate(root, Vec3(0.0f), kIdentity);
    // Renamed so that the log can tell the copy's lid from the template's, which is still called
    // "lid".
    copy.transform().child(0).object().setName("copy lid");
    copy.getComponent<Caller>()->list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"copy lid.first", "outside.second"}));
}

} // namespace
