// Component lookups by type id and tags compared as interned ids.
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Base : Behaviour {
    PLATFORM_COMPONENT(Base)
public:
    int value = 0;
};
struct Derived : Base {
    PLATFORM_COMPONENT(Derived)
};
// Shares nothing with Base but Behaviour, so a lookup of Base must pass it over.
struct Leaf final : Behaviour {
    PLATFORM_COMPONENT(Leaf)
public:
    int value = 0;
};

// A second base, so that the Extra part of a Mixed sits away from its start.
struct Extra {
    virtual ~Extra() = default;
    int extra = 0;
};
// Extra is not a Behaviour, yet a lookup by Extra has to find this component and return a pointer
// moved to its Extra part.
struct Mixed : Behaviour, Extra {
    PLATFORM_COMPONENT(Mixed)
};

class ComponentLookupTest : public ::testing::Test {
protected:
    World world;
    FrameLoop loop{world};
};

TEST_F(ComponentLookupTest, LookupsAnswerTheFirstComponentOfTheTypeOrDerivedFromIt) {
    SceneObject& o = world.create("o");
    // Derived is added before Base on purpose: both answer a lookup of Base, so the order of
    // adding decides which one comes back.
    Derived& d = o.addComponent<Derived>();
    Base& b = o.addComponent<Base>();
    Leaf& leaf = o.addComponent<Leaf>();
    EXPECT_EQ(o.getComponent<Base>(), &d) << "the derived one comes first";
    EXPECT_EQ(o.getComponent<Derived>(), &d);
    EXPECT_EQ(o.getComponent<Leaf>(), &leaf);
    // All three components are Behaviours, so this lookup simply answers the first one added.
    EXPECT_EQ(o.getComponent<Behaviour>(), &d);
    std::vector<Base*> bases;
    o.getComponents<Base>(bases);
    EXPECT_EQ(bases, (std::vector<Base*>{&d, &b}));
    EXPECT_EQ(d.typeId(), componentTypeId<Derived>());
    EXPECT_EQ(b.typeId(), componentTypeId<Base>());
    EXPECT_EQ(world.create("empty").getComponent<Leaf>(), nullptr);
}

// The answer for a type is remembered after the first lookup: later lookups on
// other objects of the same and of other types still answer right.
TEST_F(ComponentLookupTest, RepeatedLookupsOfABaseAnswerRightForEveryType) {
    std::vector<Mixed*> mixed;
    std::vector<Base*> bases;
    for (int k = 0; k < 3; ++k) {
        SceneObject& o = world.create("o");
        // With the Leaf in front, a lookup of Extra must skip a component that does not match,
        // while a lookup of Behaviour must answer the Leaf.
        o.addComponent<Leaf>();
        Mixed& m = o.addComponent<Mixed>();
        // A different number for each object, 0, 1 and 2, exposes a lookup that answers with the
        // component of another object.
        m.extra = k;
        mixed.push_back(&m);
        SceneObject& p = world.create("p");
        // Objects 0 and 2 get a Derived and object 1 a plain Base, so the same lookup meets the
        // exact type and a derived one in turn.
        bases.push_back(k % 2 == 0 ? static_cast<Base*>(&p.addComponent<Derived>())
                                   : &p.addComponent<Base>());
    }
    // The first pass makes each lookup for the first time, the second repeats it when the answer
    // is already remembered.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 3; ++k) {
            SceneObject& o = mixed[static_cast<std::size_t>(k)]->object();
            Extra* e = o.getComponent<Extra>();
            ASSERT_NE(e, nullptr);
            // The cast moves the pointer to the Extra part, so a remembered match that forgot this
            // offset would fail here.
            EXPECT_EQ(e, static_cast<Extra*>(mixed[static_cast<std::size_t>(k)]));
            EXPECT_EQ(e->extra, k);
            // A miss has to stay a miss as well: Mixed has no Base in it, on the first pass or the
            // second.
            EXPECT_EQ(o.getComponent<Base>(), nullptr);
            EXPECT_EQ(o.getComponent<Behaviour>(), o.getComponent<Leaf>());
            SceneObject& p = bases[static_cast<std::size_t>(k)]->object();
            EXPECT_EQ(p.getComponent<Base>(), bases[static_cast<std::size_t>(k)]);
            EXPECT_EQ(p.getComponent<Extra>(), nullptr);
            EXPECT_EQ(p.getComponent<Derived>() != nullptr, k % 2 == 0);
        }
    }
}

TEST_F(ComponentLookupTest, CopiesKeepTheirTypeAndDestroyedComponentsAreNotFound) {
    SceneObject& prefab = world.createTemplate("prefab");
    prefab.addComponent<Leaf>().value = 7;
    prefab.addComponent<Derived>().value = 3;
    SceneObject& copy = world.instantiate(prefab);
    Leaf* leaf = copy.getComponent<Leaf>();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->value, 7);
    EXPECT_EQ(leaf->typeId(), componentTypeId<Leaf>());
    ASSERT_NE(copy.getComponent<Base>(), nullptr);
    // The value 3 was set on a Derived and is read through a lookup of Base, so the copy kept both
    // its type and its data.
    EXPECT_EQ(copy.getComponent<Base>()->value, 3);
    world.destroy(leaf);
    // The component stays on its object until the frame ends. From here on the leaf pointer must
    // not be used.
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(copy.getComponent<Leaf>(), nullptr);
}

TEST_F(ComponentLookupTest, TagsWithTheSameNameShareOneId) {
    EXPECT_EQ(Tag("Boat"), Tag("Boat"));
    EXPECT_FALSE(Tag("Boat") == Tag("Ship"));
    // A tag built without a name is the same as "Untagged", and a new object carries it until
    // setTag is called.
    EXPECT_EQ(Tag(), Tag("Untagged"));
    EXPECT_EQ(Tag("Ship").name(), "Ship");
    SceneObject& o = world.create("o");
    EXPECT_TRUE(o.compareTag(Tag()));
    o.setTag("Boat");
    EXPECT_TRUE(o.compareTag(Tag("Boat")));
    EXPECT_TRUE(o.compareTag("Boat"));
    // "Boats" begins with "Boat" and still differs, since whole names are compared and not
    // prefixes.
    EXPECT_FALSE(o.compareTag(Tag("Boats")));
    EXPECT_FALSE(o.compareTag(Tag()));
    SceneObject& prefab = world.createTemplate("prefab");
    prefab.setTag("Ship");
    EXPECT_TRUE(world.instantiate(prefab).compareTag(Tag("Ship"))) << "copies keep the tag";
}

} // namespace
