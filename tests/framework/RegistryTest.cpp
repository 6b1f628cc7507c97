// The manager registry and the singleton base.
#include <gtest/gtest.h>

#include "framework/AudioManager.h"
#include "framework/EventCenter.h"
#include "framework/ManagerRegistry.h"
#include "framework/RegisteredManager.h"
#include "platform/core/Scene.h"

using namespace sl;

// Adds nothing to its base. buildRegistry puts it on the last child, so whether its name is in
// managerDict shows if filing got past the managers before it.
class OtherManager : public RegisteredManager {};
class Lonely : public SingletonManager<Lonely> {
  public:
    int created = 0;

  protected:
    void onCreate() override {
        // The base call settles which instance holds the slot. The count comes after it, so a
        // value of 1 also shows that the base returned normally when it found another instance.
        SingletonManager<Lonely>::onCreate();
        ++created;  // derived work runs whether or not this one was registered
    }
};

namespace {

// Builds the registry on the root and the managers on its children in the order Events, Hidden,
// Last. With duplicate set, a second AudioManager stands between Hidden and Last, and the
// exception comes out of instantiate.
sl::SceneObject& buildRegistry(sl::Scene& scene, bool duplicate = false) {
    return scene.instantiate(sl::Template{"Managers", [duplicate](sl::SceneObject& root) {
                                              root.add<ManagerRegistry>();
                                              root.createChild("Events").add<EventCenter>();
                                              auto& hidden = root.createChild("Hidden");
                                              // Switched off before the component is added, so
                                              // AudioManager starts out on an inactive object and
                                              // filing it cannot depend on activity.
                                              hidden.setOwnActive(false);
                                              hidden.add<AudioManager>();
                                              if (duplicate) root.createChild("Again").add<AudioManager>();
                                              root.createChild("Last").add<OtherManager>();
                                          }});
}

TEST(ManagerRegistry, FilesEveryManagerBelowItUnderItsBareClassNameInactiveOnesIncluded) {
    sl::Scene scene;
    buildRegistry(scene);
    auto& registry = *ManagerRegistry::instance();
    // The three are those on Events, Hidden and Last; the registry on the root does not count
    // itself.
    EXPECT_EQ(registry.managers.size(), 3u);
    EXPECT_EQ(registry.managerDict.count("EventCenter"), 1u);
    EXPECT_EQ(registry.managerDict.count("AudioManager"), 1u);
    EventCenter& a = ManagerRegistry::getManager<EventCenter>();
    EXPECT_EQ(&a, &ManagerRegistry::getManager<EventCenter>());
    EXPECT_FALSE(ManagerRegistry::getManager<AudioManager>().owner().active());
}

TEST(ManagerRegistry, UnknownManagerIsAMissingKeyErrorNamingTheClass) {
    sl::Scene scene;
    buildRegistry(scene);
    class NotThere : public RegisteredManager {};
    try {
        ManagerRegistry::getManager<NotThere>();
        // Reached only when the lookup returns normally; an exception of another type passes the
        // catch below and fails the test as well.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("NotThere"), std::string::npos);
    }
}

TEST(ManagerRegistry, FindsOnlyTheExactClassOfTheActiveRunAndNoDestroyedManager) {
    sl::Scene first;
    buildRegistry(first);
    EventCenter* firstEvents = ManagerRegistry::findManager<EventCenter>();
    ASSERT_NE(firstEvents, nullptr);
    EXPECT_EQ(ManagerRegistry::findManager<RegisteredManager>(), nullptr) << "filed by class, not by base";
    {
        sl::Scene second;
        buildRegistry(second);
        EXPECT_NE(ManagerRegistry::findManager<EventCenter>(), firstEvents);
        // A frame makes the first scene's run the active one again, so the same lookup switches
        // back while the second scene is still alive.
        first.frame(1.0 / 60);
        EXPECT_EQ(ManagerRegistry::findManager<EventCenter>(), firstEvents);
    }
    // The lookups come after a frame has followed destroy(). For the same missing manager,
    // findManager then gives null while getManager throws.
    firstEvents->owner().destroy();
    first.frame(1.0 / 60);
    EXPECT_EQ(ManagerRegistry::findManager<EventCenter>(), nullptr);
    EXPECT_THROW(ManagerRegistry::getManager<EventCenter>(), std::out_of_range);
}

TEST(ManagerRegistry, LookupWithoutARegistryFails) {
    {
        sl::Scene gone;
        buildRegistry(gone);
    }
    EXPECT_FALSE(ManagerRegistry::isInitialized());
    EXPECT_THROW(ManagerRegistry::getManager<EventCenter>(), std::out_of_range);
}

TEST(ManagerRegistry, DuplicateClassStopsFilingButKeepsWhatCameBefore) {
    sl::Scene scene;
    // The exception leaves the scene with the registry it had already made, so instance() can
    // still be used. AudioManager was filed from Hidden before the clash at Again, and
    // OtherManager on Last comes after it.
    EXPECT_THROW(buildRegistry(scene, true), std::invalid_argument);
    auto& registry = *ManagerRegistry::instance();
    EXPECT_EQ(registry.managerDict.count("AudioManager"), 1u);
    EXPECT_EQ(registry.managerDict.count("OtherManager"), 0u);
}

TEST(SingletonManager, SecondInstanceDestroysTheFirstAndNeitherIsRegistered) {
    sl::Scene scene;
    auto& first = scene.createObject("a").add<Lonely>();
    EXPECT_EQ(Lonely::instance(), &first);
    // Taken while the first instance is alive. The plain reference dangles once the component is
    // gone, but a Ref can still be tested.
    sl::Ref<Lonely> firstRef(first);
    auto& second = scene.createObject("b").add<Lonely>();
    // The slot is left empty, not handed to the second instance, although that one's onCreate ran
    // to its end.
    EXPECT_FALSE(Lonely::isInitialized());
    EXPECT_EQ(second.created, 1);
    scene.frame(1.0 / 60);
    EXPECT_FALSE(firstRef);                     // the component went
    EXPECT_NE(scene.findObject("a"), nullptr);  // its object stayed
    // With the slot empty, the next instance takes it as the very first one did.
    auto& third = scene.createObject("c").add<Lonely>();
    EXPECT_EQ(Lonely::instance(), &third);
}

TEST(SingletonManager, DestroyedInstanceFreesTheSlot) {
    sl::Scene scene;
    auto& o = scene.createObject("a");
    o.add<Lonely>();
    o.destroy();
    scene.frame(1.0 / 60);
    EXPECT_FALSE(Lonely::isInitialized());
    EXPECT_EQ(Lonely::instance(), nullptr);
    auto& next = scene.createObject("b").add<Lonely>();
    EXPECT_EQ(Lonely::instance(), &next);
}

}  // namespace
