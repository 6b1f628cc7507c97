// Named pools of template copies: the two reuse rules, growth, naming and destroyed entries.
#include <gtest/gtest.h>

#include "framework/PoolManager.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

class PoolTest : public ::testing::Test {
  protected:
    // Makes one pool record without filing it anywhere. The template gives every copy a "part"
    // child, so a test can tell that the template's builder really ran.
    std::shared_ptr<Pool> record(const std::string& name, int size, bool repeat) {
        auto p = std::make_shared<Pool>();
        p->setObjectTemplate(sl::Template{name, [](sl::SceneObject& root) { root.createChild("part"); }});
        p->size = size;
        p->repeat = repeat;
        return p;
    }
    // The records are handed to the manager inside the template's builder, so they are in place
    // once instantiate returns. The tests can then request copies without running a frame first.
    void build(std::vector<std::shared_ptr<Pool>> records) {
        scene.instantiate(sl::Template{
            "Pools", [records](sl::SceneObject& root) { root.add<PoolManager>().pools_ = records; }});
    }
    sl::Scene scene;
};

TEST_F(PoolTest, RepeatPoolRotatesItsCopiesOnceTheyAreGivenBack) {
    build({record("coin", 3, true)});
    std::vector<sl::SceneObject*> seen;
    for (int i = 0; i < 6; ++i) {
        auto& o = PoolManager::release("coin");
        EXPECT_TRUE(o.active());
        seen.push_back(&o);
        // Switching a copy off is all it takes to give it back; there is no separate return call.
        // The fourth request therefore gets the first copy again, and six requests are met by
        // three copies.
        o.setOwnActive(false);
    }
    EXPECT_EQ(PoolManager::get("coin").runTimeSize(), 3);
    EXPECT_EQ(seen[0], seen[3]);
    EXPECT_NE(seen[0], seen[1]);
}

TEST_F(PoolTest, RepeatPoolGrowsWhileItsOldestCopyIsInUse) {
    build({record("arrow", 1, true)});
    auto& a = PoolManager::release("arrow");
    // The pool's single copy is still active from the request above, so it is not taken away from
    // its user and a second copy is made.
    auto& b = PoolManager::release("arrow");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(PoolManager::get("arrow").runTimeSize(), 2);
}

TEST_F(PoolTest, PoolWithoutRepeatTakesOverItsActiveHeadAndGrowsWhileTheHeadIsFree) {
    build({record("effect", 0, false)});
    // The pool starts with size 0, so this request has to make the first copy itself.
    auto& first = PoolManager::release("effect");
    EXPECT_EQ(&PoolManager::release("effect"), &first);
    EXPECT_EQ(&PoolManager::release("effect"), &first);
    EXPECT_EQ(PoolManager::get("effect").runTimeSize(), 1);
    first.setOwnActive(false);
    // The rule is the reverse of the repeat pool's: an active head is handed out again, while an
    // inactive one makes the pool grow. Giving the copy back therefore leads to a second copy, not
    // to reuse.
    auto& second = PoolManager::release("effect");
    EXPECT_NE(&second, &first);
    EXPECT_EQ(PoolManager::get("effect").runTimeSize(), 2);
}

TEST_F(PoolTest, SameTemplateNameTwiceIsFiledWithTheEntryCount) {
    build({record("enemy", 1, true), record("boss", 1, true), record("other", 1, true),
           record("enemy", 2, true)});
    // The suffix is the number of pools already filed, not a count of duplicates. Three were filed
    // when the second "enemy" came, so it becomes "enemy3" and "enemy1" does not exist.
    EXPECT_EQ(PoolManager::get("enemy3").runTimeSize(), 2);
    EXPECT_EQ(PoolManager::get("enemy").runTimeSize(), 1);
    EXPECT_THROW(PoolManager::get("enemy1"), std::out_of_range);
}

TEST_F(PoolTest, PreparedObjectIsActiveAtItsPlaceUnderThePoolsHolder) {
    build({record("character", 2, true)});
    // The arguments after the name are position, rotation and local scale. The copy keeps the
    // template's bare name, and its parent, the holder, carries the same name.
    auto& o = PoolManager::release("character", {1, 2, 3}, sl::quatFromEuler({0, 90, 0}), {2, 2, 2});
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
    auto& a = PoolManager::release("blood");
    a.destroy();  // its user destroys it, as hit effects are
    // Carries out the pending destruction now, so the requests below meet an entry whose object is
    // already gone.
    scene.flushDestroyed();
    for (int i = 0; i < 4; ++i) {
        auto& o = PoolManager::release("blood");
        EXPECT_TRUE(sl::Ref<sl::SceneObject>(o));
        o.setOwnActive(false);
    }
    // One of the two copies was destroyed and its entry dropped. The other is given back after
    // each request, so it serves all four and the pool never has to grow.
    EXPECT_EQ(PoolManager::get("blood").runTimeSize(), 1);
}

TEST_F(PoolTest, UnknownPoolIsAMissingKeyError) {
    build({});
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the pool
    // that was asked for.
    try {
        PoolManager::release("nothing");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("nothing"), std::string::npos);
    }
}

}  // namespace
