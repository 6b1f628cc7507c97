// Named pools of template copies: the two reuse rules, growth, naming and destroyed entries.
#include <gtest/gtest.h>

#include "framework/LPoolManager.h"
#include "platform/core/Scene.h"

namespace {

class PoolTest : public ::testing::Test {
  protected:
    std::shared_ptr<Pool> record(const std::string& name, int size, bool repeat) {
        auto p = std::make_shared<Pool>();
        p->Template(sl::Template{name, [](sl::SceneObject& root) { root.createChild("part"); }});
        p->size = size;
        p->repeat = repeat;
        return p;
    }
    void build(std::vector<std::shared_ptr<Pool>> records) {
        scene.instantiate(sl::Template{
            "Pools", [records](sl::SceneObject& root) { root.add<LPoolManager>().pools = records; }});
    }
    sl::Scene scene;
};

TEST_F(PoolTest, RepeatPoolRotatesItsCopiesOnceTheyAreGivenBack) {
    build({record("coin", 3, true)});
    std::vector<sl::SceneObject*> seen;
    for (int i = 0; i < 6; ++i) {
        auto& o = LPoolManager::Release("coin");
        EXPECT_TRUE(o.active());
        seen.push_back(&o);
        o.setOwnActive(false);
    }
    EXPECT_EQ(LPoolManager::Get("coin").runTimeSize(), 3);
    EXPECT_EQ(seen[0], seen[3]);
    EXPECT_NE(seen[0], seen[1]);
}

TEST_F(PoolTest, RepeatPoolGrowsWhileItsOldestCopyIsInUse) {
    build({record("arrow", 1, true)});
    auto& a = LPoolManager::Release("arrow");
    auto& b = LPoolManager::Release("arrow");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(LPoolManager::Get("arrow").runTimeSize(), 2);
}

TEST_F(PoolTest, PoolWithoutRepeatTakesOverItsActiveHeadAndGrowsWhileTheHeadIsFree) {
    build({record("effect", 0, false)});
    auto& first = LPoolManager::Release("effect");
    EXPECT_EQ(&LPoolManager::Release("effect"), &first);
    EXPECT_EQ(&LPoolManager::Release("effect"), &first);
    EXPECT_EQ(LPoolManager::Get("effect").runTimeSize(), 1);
    first.setOwnActive(false);
    auto& second = LPoolManager::Release("effect");
    EXPECT_NE(&second, &first);
    EXPECT_EQ(LPoolManager::Get("effect").runTimeSize(), 2);
}

TEST_F(PoolTest, SameTemplateNameTwiceIsFiledWithTheEntryCount) {
    build({record("enemy", 1, true), record("boss", 1, true), record("other", 1, true),
           record("enemy", 2, true)});
    EXPECT_EQ(LPoolManager::Get("enemy3").runTimeSize(), 2);
    EXPECT_EQ(LPoolManager::Get("enemy").runTimeSize(), 1);
    EXPECT_THROW(LPoolManager::Get("enemy1"), std::out_of_range);
}

TEST_F(PoolTest, PreparedObjectIsActiveAtItsPlaceUnderThePoolsHolder) {
    build({record("character", 2, true)});
    auto& o = LPoolManager::Release("character", {1, 2, 3}, sl::quatFromEuler({0, 90, 0}), {2, 2, 2});
    EXPECT_TRUE(o.active());
    EXPECT_EQ(o.position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(o.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(o.localScale(), glm::vec3(2));
    ASSERT_NE(o.parent(), nullptr);
    EXPECT_EQ(o.parent()->name(), "character");
    EXPECT_EQ(o.name(), "character");
    EXPECT_NE(o.findChild("part"), nullptr);
}

TEST_F(PoolTest, DestroyedCopiesAreNeverHandedOutNorBreakARequest) {
    build({record("blood", 2, true)});
    auto& a = LPoolManager::Release("blood");
    a.destroy();  // its user destroys it, as hit effects are
    scene.flushDestroyed();
    for (int i = 0; i < 4; ++i) {
        auto& o = LPoolManager::Release("blood");
        EXPECT_TRUE(sl::Ref<sl::SceneObject>(o));
        o.setOwnActive(false);
    }
    EXPECT_EQ(LPoolManager::Get("blood").runTimeSize(), 1);
}

TEST_F(PoolTest, UnknownPoolIsAMissingKeyError) {
    build({});
    try {
        LPoolManager::Release("nothing");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("nothing"), std::string::npos);
    }
}

}  // namespace
