// Multicast events: double add, remove of the last equal callback, changes during a raise.
#include "platform/core/Event.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct Listener : Behaviour {
    PLATFORM_COMPONENT(Listener)
public:
    // Not owned, and set by make. Both operations use it without a null check, so it must be set
    // before either is called.
    std::vector<std::string>* out = nullptr;
    std::string name;
    void heard() { out->push_back(name); }
    // Writes a different text, so a call to the wrong operation would show in the list.
    void other() { out->push_back(name + "-other"); }
};

class EventTest : public ::testing::Test {
protected:
    Listener& make(const std::string& name) {
        auto& l = world.create(name).addComponent<Listener>();
        l.out = &heard;
        l.name = name;
        return l;
    }
    // Members are destroyed in reverse order: the event first, then heard, then the world. The
    // listeners' pointers to heard dangle by the time the world goes, so a Listener must not write
    // to it while being torn down.
    World world;
    std::vector<std::string> heard;
    Event<> event;
};

TEST_F(EventTest, AddedTwiceIsCalledTwiceInOrderOfAdding) {
    auto& a = make("a");
    auto& b = make("b");
    event.add(Callback<>::bind(&a, &Listener::heard));
    event.add(Callback<>::bind(&b, &Listener::heard));
    event.add(Callback<>::bind(&a, &Listener::heard));
    event.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(EventTest, RemoveDropsTheLastEqualCallbackAndIgnoresAbsentOnes) {
    auto& a = make("a");
    auto& b = make("b");
    event.add(Callback<>::bind(&a, &Listener::heard));
    event.add(Callback<>::bind(&b, &Listener::heard));
    event.add(Callback<>::bind(&a, &Listener::heard));
    event.add(Callback<>::bind(&b, &Listener::heard));
    // The list is a, b, a, b. Dropping the last "a" leaves a, b, b; dropping the first would leave
    // b, a, b.
    event.remove(Callback<>::bind(&a, &Listener::heard));
    event.remove(Callback<>::bind(&a, &Listener::other)); // same target, other operation
    // This listener was never added, so there is nothing equal to remove and the list stays as it
    // is.
    event.remove(Callback<>::bind(&make("c"), &Listener::heard));
    event.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(EventTest, DifferentClosuresAreNeverEqualButCopiesAre) {
    int calls = 0;
    Callback<> one = [&] { ++calls; };
    Callback<> two = [&] { ++calls; };
    event.add(one);
    event.add(two);
    // The same text as the two closures above, yet a closure of its own: it matches neither, so
    // both still run and calls becomes 2.
    event.remove(Callback<>([&] { ++calls; }));
    event.raise();
    EXPECT_EQ(calls, 2);
    // A copy equals its original, so this removes one. The next raise runs only two and brings
    // calls to 3.
    Callback<> copy = one;
    event.remove(copy);
    event.raise();
    EXPECT_EQ(calls, 3);
}

TEST_F(EventTest, ARaiseCallsExactlyThoseSubscribedWhenItBegan) {
    auto& b = make("b");
    Callback<> bHeard = Callback<>::bind(&b, &Listener::heard);
    Callback<> late = [&] { heard.push_back("late"); };
    // Captures bHeard and late by reference, so both must outlive every raise below.
    Callback<> first = [&] {
        heard.push_back("first");
        event.remove(bHeard); // unsubscribes another during the raise
        event.add(late);      // subscribes a new one during the raise
    };
    event.add(first);
    event.add(bHeard);
    // The callbacks to run are fixed when the raise begins: b is still heard although first has
    // just removed it, and late has to wait for the next raise.
    event.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "b"}));
    heard.clear();
    event.raise(); // adds a second "late", which this raise does not see
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
    heard.clear();
    // The second raise left first, late, late subscribed, and this one calls all three. The
    // removal of bHeard is by now a removal of something absent.
    event.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late", "late"}));
}

TEST_F(EventTest, RaisingWithoutSubscribersOrOnADestroyedTargetDoesNothing) {
    event.raise();
    Event<int> withArg;
    withArg.raise(3);
    auto& a = make("a");
    event.add(Callback<>::bind(&a, &Listener::heard));
    world.destroy(&a.object());
    // destroy only marks the object; it goes at the end of a frame, so one frame has to run before
    // the raise. The callback is never removed from the event, which must itself pass over a
    // target that is gone.
    FrameLoop(world).runFrame(0.0); // the destruction at its end
    event.raise();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventTest, ArgumentsArePassedToEveryCallback) {
    Event<int, const std::string&> e;
    std::vector<std::string> got;
    e.add([&](int n, const std::string& s) { got.push_back(s + std::to_string(n)); });
    e.add([&](int n, const std::string& s) { got.push_back(std::to_string(n) + s); });
    e.raise(4, "x");
    // The two callbacks join the arguments in opposite ways, so the texts prove both the values
    // and the order of the calls.
    EXPECT_EQ(got, (std::vector<std::string>{"x4", "4x"}));
}

} // namespace
