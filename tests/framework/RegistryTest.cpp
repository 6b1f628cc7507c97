// The manager registry and the singleton base.
#include <gtest/gtest.h>

#include "framework/AudioManager.h"
#include "framework/BaseFuncManager.h"
#include "framework/EventCenter.h"
#include "framework/FuncManager.h"
#include "platform/core/Scene.h"

class OtherManager : public BaseFuncManager {};
class Lonely : public SingletonManager<Lonely> {
  public:
    int created = 0;

  protected:
    void onCreate() override {
        SingletonManager<Lonely>::onCreate();
        ++created;  // derived work runs whether or not this one was registered
    }
};

namespace {

sl::SceneObject& buildRegistry(sl::Scene& scene, bool duplicate = false) {
    return scene.instantiate(sl::Template{"Managers", [duplicate](sl::SceneObject& root) {
                                              root.add<FuncManager>();
                                              root.createChild("Events").add<EventCenter>();
                                              auto& hidden = root.createChild("Hidden");
                                              hidden.setOwnActive(false);
                                              hidden.add<AudioManager>();
                                              if (duplicate) root.createChild("Again").add<AudioManager>();
                                              root.createChild("Last").add<OtherManager>();
                                          }});
}

TEST(FuncManager, FilesEveryManagerBelowItUnderItsBareClassNameInactiveOnesIncluded) {
    sl::Scene scene;
    buildRegistry(scene);
    auto& registry = *FuncManager::Instance();
    EXPECT_EQ(registry.managers.size(), 3u);
    EXPECT_EQ(registry.managerDict.count("EventCenter"), 1u);
    EXPECT_EQ(registry.managerDict.count("AudioManager"), 1u);
    EventCenter& a = FuncManager::GetManager<EventCenter>();
    EXPECT_EQ(&a, &FuncManager::GetManager<EventCenter>());
    EXPECT_FALSE(FuncManager::GetManager<AudioManager>().owner().active());
}

TEST(FuncManager, UnknownManagerIsAMissingKeyErrorNamingTheClass) {
    sl::Scene scene;
    buildRegistry(scene);
    class NotThere : public BaseFuncManager {};
    try {
        FuncManager::GetManager<NotThere>();
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("NotThere"), std::string::npos);
    }
}

TEST(FuncManager, LookupWithoutARegistryFails) {
    {
        sl::Scene gone;
        buildRegistry(gone);
    }
    EXPECT_FALSE(FuncManager::IsInitialized());
    EXPECT_THROW(FuncManager::GetManager<EventCenter>(), std::out_of_range);
}

TEST(FuncManager, DuplicateClassStopsFilingButKeepsWhatCameBefore) {
    sl::Scene scene;
    EXPECT_THROW(buildRegistry(scene, true), std::invalid_argument);
    auto& registry = *FuncManager::Instance();
    EXPECT_EQ(registry.managerDict.count("AudioManager"), 1u);
    EXPECT_EQ(registry.managerDict.count("OtherManager"), 0u);
}

TEST(SingletonManager, SecondInstanceDestroysTheFirstAndNeitherIsRegistered) {
    sl::Scene scene;
    auto& first = scene.createObject("a").add<Lonely>();
    EXPECT_EQ(Lonely::Instance(), &first);
    sl::Ref<Lonely> firstRef(first);
    auto& second = scene.createObject("b").add<Lonely>();
    EXPECT_FALSE(Lonely::IsInitialized());
    EXPECT_EQ(second.created, 1);
    scene.frame(1.0 / 60);
    EXPECT_FALSE(firstRef);                     // the component went
    EXPECT_NE(scene.findObject("a"), nullptr);  // its object stayed
    auto& third = scene.createObject("c").add<Lonely>();
    EXPECT_EQ(Lonely::Instance(), &third);
}

TEST(SingletonManager, DestroyedInstanceFreesTheSlot) {
    sl::Scene scene;
    auto& o = scene.createObject("a");
    o.add<Lonely>();
    o.destroy();
    scene.frame(1.0 / 60);
    EXPECT_FALSE(Lonely::IsInitialized());
    EXPECT_EQ(Lonely::Instance(), nullptr);
    auto& next = scene.createObject("b").add<Lonely>();
    EXPECT_EQ(Lonely::Instance(), &next);
}

}  // namespace
