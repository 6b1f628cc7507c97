// Creation, activation, first frame, destruction and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"

using namespace sl;

namespace {

// Follows components and objects from creation to destruction by comparing a shared log of hook
// calls with the expected sequence. Probe writes its id and the hook's name into the log, so a
// test can set up a hierarchy, switch or destroy parts of it, run frames and read back what was
// called and in what order. Handles, templates, searches, reparenting and rotations are checked on
// the same fixture. The log is global, so entries from setup must be cleared before the part under
// test.
std::vector<std::string> g_log;

class Probe : public Component {
  public:
    // The id goes in front of every entry, so several probes in one scene can be told apart.
    explicit Probe(std::string id = "p") : id_(std::move(id)) {}
    void onCreate() override { g_log.push_back(id_ + ".create"); }
    void onActivate() override { g_log.push_back(id_ + ".activate"); }
    void onDeactivate() override { g_log.push_back(id_ + ".deactivate"); }
    void onFirstFrame() override { g_log.push_back(id_ + ".first"); }
    void onFrame() override { g_log.push_back(id_ + ".frame"); }
    void onLateFrame() override { g_log.push_back(id_ + ".late"); }
    void onPhysicsStep() override { g_log.push_back(id_ + ".physics"); }
    void onDestroy() override { g_log.push_back(id_ + ".destroy"); }

  private:
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The fixture gives each test a new scene, but the log is global and would still hold the
    // previous test's entries.
    void SetUp() override { g_log.clear(); }
    Scene scene;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndActivatesAtOnce) {
    auto& o = scene.createObject("o");
    o.add<Probe>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.create", "p.activate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveGetsCreationAtFirstActivation) {
    auto& parent = scene.createObject("parent");
    parent.setOwnActive(false);
    auto& child = parent.createChild("child");
    // The child's own flag is on, but its parent is off, so the component is only stored and its
    // creation hook waits.
    auto& probe = child.add<Probe>();
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(probe.created());
    parent.setOwnActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.create", "p.activate"}));
    g_log.clear();
    // Going off and on again repeats the activation hooks but not the creation hook, which runs
    // once in a component's life.
    parent.setOwnActive(false);
    parent.setOwnActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.deactivate", "p.activate"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyNeedsEveryAncestor) {
    auto& a = scene.createObject("a");
    auto& b = a.createChild("b");
    auto& c = b.createChild("c");
    // Switching off the middle object reaches c through its ancestors only; c's own flag stays on,
    // so it would come back together with b.
    b.setOwnActive(false);
    EXPECT_TRUE(a.active());
    EXPECT_FALSE(c.active());
    EXPECT_TRUE(c.ownActive());
}

TEST_F(LifecycleTest, FirstFrameRunsOnceBeforeTheFirstStepOfEitherKind) {
    auto& o = scene.createObject("o");
    o.add<Probe>();
    g_log.clear();
    // A 1/60 s frame holds no 0.02 s physics step yet; the second frame does.
    scene.frame(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.first", "p.frame", "p.late"}));
    g_log.clear();
    scene.frame(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.physics", "p.frame", "p.late"}));

    auto& other = scene.createObject("other");
    other.add<Probe>("q");
    g_log.clear();
    // The two earlier frames left 0.0333 - 0.02 = 0.0133 s, and 0.02 more makes 0.0333 s, so this
    // frame holds one step. The new probe's first-frame hook comes before that step.
    scene.frame(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"q.first", "p.physics", "q.physics", "p.frame", "q.frame",
                                               "p.late", "q.late"}));
}

TEST_F(LifecycleTest, HooksFollowHierarchyOrder) {
    auto& a = scene.createObject("a");
    auto& b = scene.createObject("b");
    auto& a2 = a.createChild("a2");
    // The probes are added in the order b, a2, a, so the expected a, a2, b can only come from
    // walking the hierarchy, parent before child and root by root.
    b.add<Probe>("b");
    a2.add<Probe>("a2");
    a.add<Probe>("a");
    scene.frame(1.0 / 60);
    g_log.clear();
    scene.frame(1.0 / 60);
    std::vector<std::string> frames;
    for (auto& s : g_log)
        if (s.ends_with(".frame")) frames.push_back(s);
    EXPECT_EQ(frames, (std::vector<std::string>{"a.frame", "a2.frame", "b.frame"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotActivated) {
    auto& o = scene.createObject("o");
    o.setOwnActive(false);
    auto& p = o.add<Probe>();
    p.setEnabled(false);
    o.setOwnActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.create"}));
    scene.frame(0.02);
    // The single entry is still the creation: a disabled component gets neither a first-frame hook
    // nor frame hooks, though its object is active.
    EXPECT_EQ(g_log.size(), 1u);
    p.setEnabled(true);
    // Enabling activates at once, without waiting for a frame, and does not create a second time.
    EXPECT_EQ(g_log.back(), "p.activate");
}

class SelfDestroying : public Component {
  public:
    void onFrame() override { owner().destroy(); }
};

TEST_F(LifecycleTest, DestroyedInAFrameHookIsGoneAtTheEndOfThatFrame) {
    auto& o = scene.createObject("o");
    auto& child = o.createChild("child");
    auto& probe = child.add<Probe>("child");
    o.add<SelfDestroying>();
    Ref<SceneObject> ref(o), childRef(child);
    Ref<Probe> probeRef(probe);
    // Both o and its child are counted here, so destroying o must lower the count by two.
    const std::size_t before = scene.objectCount();
    g_log.clear();
    scene.frame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(scene.objectCount(), before - 2);
    // Using a handle whose object is gone throws instead of reaching freed memory.
    EXPECT_THROW((void)ref->name(), DeadHandle);
    // The child is marked at the parent's frame hook, which runs first: it gets no frame hook of its
    // own, then deactivation and destruction at the end of the frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.first", "child.deactivate", "child.destroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentAloneKeepsItsObject) {
    auto& o = scene.createObject("o");
    auto& p = o.add<Probe>();
    Ref<Probe> ref(p);
    p.destroy();
    EXPECT_TRUE(ref);  // deferred
    // Searches already skip a component marked for destruction, while handles to it stay valid
    // until the end of the frame.
    EXPECT_EQ(o.find<Probe>(), nullptr);
    scene.frame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.componentCount(), 0u);
    EXPECT_TRUE(Ref<SceneObject>(o));
}

TEST_F(LifecycleTest, NeverCreatedComponentGetsNoDestructionHook) {
    auto& o = scene.createObject("o");
    o.setOwnActive(false);
    o.add<Probe>();
    o.destroy();
    // Carries out the pending destruction without running a frame, which could add hook calls of
    // its own. The probe never had its creation hook, so it gets no matching destruction hook
    // either.
    scene.flushDestroyed();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, TemplateBuildsBeforeAnyHookAndNamesTheInstance) {
    int instances = 0;
    Template tpl{"Crate", [&](SceneObject& root) {
                     ++instances;
                     // The size is compared rather than tested for empty, because the second
                     // instance starts with the first one's four entries in the log.
                     const std::size_t logged = g_log.size();
                     root.add<Probe>("root");
                     root.createChild("lid").add<Probe>("lid");
                     // Nothing may run while the hierarchy is half built.
                     EXPECT_EQ(g_log.size(), logged);
                 }};
    auto& parent = scene.createObject("parent");
    auto& a = scene.instantiate(tpl, &parent, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    auto& b = scene.instantiate(tpl, &parent);
    EXPECT_EQ(instances, 2);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Crate");
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_EQ(a.position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"root.create", "root.activate", "lid.create", "lid.activate",
                                        "root.create", "root.activate", "lid.create", "lid.activate"}));
}

TEST_F(LifecycleTest, FindsComponentsBelowInHierarchyOrderIncludingInactiveOnRequest) {
    auto& root = scene.createObject("root");
    auto& a = root.createChild("a");
    auto& b = root.createChild("b");
    b.setOwnActive(false);
    // The probe under b is added first, so the expected order a, b shows that results follow the
    // hierarchy and not the order of adding.
    auto& pb = b.add<Probe>();
    auto& pa = a.add<Probe>();
    EXPECT_EQ(root.findAllBelow<Probe>(), (std::vector<Probe*>{&pa}));
    EXPECT_EQ(root.findAllBelow<Probe>(true), (std::vector<Probe*>{&pa, &pb}));
    // Both probes match the class name when inactive ones are included; the first in hierarchy
    // order is returned.
    EXPECT_EQ(root.findBelowByClassName(typeName<Probe>(), true), &pa);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseAndFollowsTheNewParentsActivation) {
    auto& a = scene.createObject("a");
    a.setPosition({10, 0, 0});
    a.setLocalScale({2, 2, 2});
    auto& b = scene.createObject("b");
    b.setPosition({1, 1, 1});
    b.add<Probe>();
    a.setOwnActive(false);
    g_log.clear();
    // Keeping the world pose means converting it into the parent's space: (1 - 10) / 2 = -4.5 for
    // x, and a local scale of 0.5 under the parent's 2. The new parent is inactive, so b is
    // deactivated on the way.
    b.setParent(&a);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.deactivate"}));
    EXPECT_NEAR(b.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.localPosition().x, -4.5f, 1e-5f);
    EXPECT_NEAR(b.lossyScale().x, 1.0f, 1e-5f);
    // b is already below a, so this would close a loop in the hierarchy; it is refused with an
    // exception.
    EXPECT_THROW(a.setParent(&b), std::logic_error);
    // With false the local values are kept instead of the world pose, so the local x of -4.5
    // becomes the world x.
    b.setParent(nullptr, false);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_NEAR(b.position().x, -4.5f, 1e-5f);
}

TEST_F(LifecycleTest, EulerAnglesRoundTripAndForwardIsPlusZ) {
    auto& o = scene.createObject("o");
    for (glm::vec3 e : {glm::vec3(0, 90, 0), glm::vec3(-60, 90, 0), glm::vec3(30, -45, 10)}) {
        o.setEulerAngles(e);
        const glm::vec3 back = o.eulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
    // A quarter turn about y carries the forward direction from +z to +x.
    o.setEulerAngles({0, 90, 0});
    EXPECT_NEAR(o.forward().x, 1.0f, 1e-5f);
    o.setPosition({0, 0, 0});
    o.lookAt({0, 0, -5});
    EXPECT_NEAR(o.forward().z, -1.0f, 1e-5f);
    // Facing the same point again writes nothing, so physics need not place it again.
    auto& child = o.createChild("child");
    child.setLocalPosition({1, 0, 0});
    child.lookAt({4, 2, 3});
    const std::uint64_t stamp = child.poseStamp();
    child.lookAt({4, 2, 3});
    o.lookAt({0, 0, -5});
    EXPECT_EQ(child.poseStamp(), stamp);
    // A different target point does change the rotation, so the stamp must rise; this shows that
    // the equality above is not just a stamp that stands still.
    child.lookAt({4, 2, 4});
    EXPECT_GT(child.poseStamp(), stamp);
}

}  // namespace
