// Template copies: components cloned with their values, inner references redirected, outer kept.
#include "BrowserSkip.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Holds one of each thing a copy has to treat with care: a plain value, references to an object
// and to a component, a list of references and a bound callback. The counters show which instance
// a hook or a call has reached.
class Holder : public Behaviour {
    PLATFORM_COMPONENT(Holder)
public:
    int value = 0;
    Ref<SceneObject> objectRef;
    Ref<Holder> componentRef;
    std::vector<Ref<SceneObject>> list;
    Callback<> bound;
    int created = 0;
    int hits = 0;
    void onCreate() override { ++created; }
    void hit() { ++hits; }
};

class TemplateTest : public ::testing::Test {
protected:
    World world;
    FrameLoop loop{world};
};

TEST_F(TemplateTest, CopyRedirectsInnerReferencesAndKeepsOuterOnes) {
    auto& outside = world.create("outside");
    auto& root = world.createTemplate("ship");
    // Created under the template's root and so part of the template: references to it count as
    // inner, references to outside as outer.
    auto& model = world.create("model", root.transform());
    auto& rootHolder = root.addComponent<Holder>();
    auto& modelHolder = model.addComponent<Holder>();
    rootHolder.value = 7;
    rootHolder.objectRef = &model;
    rootHolder.componentRef = &modelHolder;
    // One inner and one outer reference in the same list, so each element has to be judged by
    // itself.
    rootHolder.list = {Ref<SceneObject>(model), Ref<SceneObject>(outside)};
    rootHolder.bound = Callback<>::bind(&modelHolder, &Holder::hit);
    // Here the outer reference sits in a child, so redirecting must reach the whole tree and not
    // only the root.
    modelHolder.objectRef = &outside;
    EXPECT_EQ(rootHolder.created, 0) << "no hook runs on a template";

    auto& copy = world.instantiate(root, {1, 2, 3}, kIdentity);
    auto* copyHolder = copy.getComponent<Holder>();
    ASSERT_NE(copyHolder, nullptr);
    // The copy's own model, found through the copied hierarchy; the checks below compare against
    // it and not against the template's model.
    auto* copyModel = &copy.transform().child(0).object();
    EXPECT_EQ(copyHolder->value, 7);
    EXPECT_EQ(copyHolder->objectRef.get(), copyModel);
    EXPECT_EQ(copyHolder->componentRef.get(), copyModel->getComponent<Holder>());
    EXPECT_EQ(copyHolder->list[0].get(), copyModel);
    EXPECT_EQ(copyHolder->list[1].get(), &outside);
    EXPECT_EQ(copyModel->getComponent<Holder>()->objectRef.get(), &outside);
    // The callback's target is redirected like a reference: the hit lands on the copy's model, and
    // the template's counter stays at 0.
    copyHolder->bound();
    EXPECT_EQ(copyModel->getComponent<Holder>()->hits, 1);
    EXPECT_EQ(modelHolder.hits, 0);
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    // The template's count was 0 when it was copied, so 1 means that onCreate ran exactly once on
    // the copy.
    EXPECT_EQ(copyHolder->created, 1);
    // The template itself is untouched.
    EXPECT_EQ(rootHolder.objectRef.get(), &model);
}

TEST_F(TemplateTest, CopyUnderParentKeepsLocalValuesAndGoesToParentsScene) {
    auto& parent = world.create("parent");
    parent.transform().setPosition({10, 0, 0});
    auto& tpl = world.createTemplate("badge");
    tpl.transform().setLocalPosition({1, 0, 0});
    tpl.addComponent<Holder>();
    // This form takes a parent and no position. The local (1, 0, 0) is kept, and under a parent at
    // (10, 0, 0) the world position becomes (11, 0, 0).
    auto& copy = world.instantiate(tpl, parent.transform());
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(copy.transform().position(), Vec3(11, 0, 0));
    // Being dormant belongs to the template and is not copied, so the hooks run on the copy.
    EXPECT_FALSE(copy.dormant());
    EXPECT_EQ(copy.getComponent<Holder>()->created, 1);
}

TEST_F(TemplateTest, InstantiateAComponentAnswersTheCopysComponent) {
    auto& tpl = world.createTemplate("boat");
    tpl.addComponent<Holder>().value = 3;
    // Given a component, instantiate copies the whole object it sits on and returns the matching
    // component of the copy.
    auto& h = world.instantiate(*tpl.getComponent<Holder>(), Vec3(0), kIdentity);
    EXPECT_NE(&h, tpl.getComponent<Holder>());
    EXPECT_EQ(h.value, 3);
    // Without a parent the copy is the root of its own tree.
    EXPECT_EQ(&h.object().transform().root().object(), &h.object());
}

TEST_F(TemplateTest, InactiveTemplateObjectsStayInactiveInTheCopy) {
    auto& tpl = world.createTemplate("ship");
    auto& model = world.create("model", tpl.transform());
    // Switched off inside the template. The copy keeps that state, so onCreate on its model waits
    // for the first activation, as it does for any inactive object.
    model.setActive(false);
    model.addComponent<Holder>();
    auto& copy = world.instantiate(tpl);
    auto& copyModel = copy.transform().child(0).object();
    EXPECT_FALSE(copyModel.activeSelf());
    EXPECT_EQ(copyModel.getComponent<Holder>()->created, 0);
    copyModel.setActive(true);
    EXPECT_EQ(copyModel.getComponent<Holder>()->created, 1);
}

TEST_F(TemplateTest, TemplatesAreNotFoundByLookups) {
    world.createTemplate("t").addComponent<Holder>();
    // The template's Holder exists, but lookups pass over it; only the live one added below is
    // found.
    EXPECT_EQ(world.findFirst<Holder>(), nullptr);
    auto& live = world.create("live").addComponent<Holder>();
    EXPECT_EQ(world.findFirst<Holder>(), &live);
}

TEST_F(TemplateTest, CopyOfALiveObjectIsIndependent) {
    auto& a = world.create("a");
    auto& h = a.addComponent<Holder>();
    // A reference to itself is an inner one, so in the copy it must point to b.
    h.objectRef = &a;
    auto& b = world.instantiate(a);
    EXPECT_EQ(b.getComponent<Holder>()->objectRef.get(), &b);
    world.destroy(&a);
    // The destruction takes effect at the end of this frame. A reference still tied to a would no
    // longer give b afterwards.
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(b.getComponent<Holder>()->objectRef.get(), &b);
}

} // namespace

// A class that inherits its base's clone (it forgot its declaration macro, or
// names another type in it) would be copied as the base: the copy stops the
// program with a message that says what to add.
class Forgetful : public Holder {
public:
    // A member that Holder's clone knows nothing of: a copy made as a Holder would lose it.
    int extra = 3;
};
// Has a declaration, but one that names Holder, so its clone would still make a Holder. The check
// must compare the real type with the cloned one and not merely look for a macro.
class Misnamed : public Holder {
    PLATFORM_COMPONENT(Holder)
public:
    int extra = 4;
};

TEST(TemplateDeathTest, CopyOfAClassWithoutItsOwnDeclarationStopsWithTheFix) {
    // In this style the child process runs the test binary afresh instead of going on from a fork,
    // which is slower but holds up when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        // A plain function pointer; the lambdas in the table capture nothing and so convert to it.
        void (*add)(SceneObject&);
        // A regular expression matched against what the dying process writes to stderr, hence the
        // escaped brackets. It asks for the class's own name in the macro, which is the text to
        // add.
        const char* message;
    };
    const Case cases[] = {
        {"no macro", [](SceneObject& o) { o.addComponent<Forgetful>(); },
         "Forgetful.*PLATFORM_COMPONENT\\(Forgetful\\)"},
        {"another type in the macro", [](SceneObject& o) { o.addComponent<Misnamed>(); },
         "Misnamed.*PLATFORM_COMPONENT\\(Misnamed\\)"},
    };
#if GTEST_HAS_DEATH_TEST
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block runs in the child process, so the world and the template are built there and
        // the parent's state is not touched.
        EXPECT_DEATH(
            {
                World world;
                auto& root = world.createTemplate("t");
                c.add(root);
                world.instantiate(root);
            },
            c.message);
    }
#else
    (void)cases;
    SKIP_IN_BROWSER("no death tests");
#endif
}
