// The helper library: Bézier curves, searches by name, layers and delays.
#include <gtest/gtest.h>

#include "framework/Bezier.h"
#include "framework/DelayedActions.h"
#include "framework/SearchUtils.h"
#include "platform/core/Log.h"
#include "platform/core/RunContext.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"

using namespace sl;

namespace {

// Compares each component within 1e-5, since the curve arithmetic rounds.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Bezier, CurvesMatchTheirPolynomials) {
    const glm::vec3 a(0, 0, 0), c(1, 2, 0), b(2, 0, 0);
    // The control point is the second argument and the end point the third. At 0.5 the weights are
    // 1/4, 1/2, 1/4, so x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 = 1.
    expectNear(Bezier::bezier2(a, c, b, 0.5f), {1, 1, 0});
    // The weights at 0.5 are 1/8, 3/8, 3/8, 1/8: x = 0.375 * 2 + 0.125 * 2 = 1 and y = 0.375 * (3
    // + 3) = 2.25.
    expectNear(Bezier::bezier3(a, {0, 3, 0}, {2, 3, 0}, b, 0.5f), {1, 2.25f, 0});
    const auto path = Bezier::bezier2Path(a, c, b);
    ASSERT_EQ(path.size(), 15u);
    // The path leaves out the start point: its 15 samples run from t = 1/15 to t = 1, so the last
    // one is the end point exactly.
    expectNear(path.front(), Bezier::bezier2(a, c, b, 1.0f / 15));
    EXPECT_EQ(path.back(), b);
    const auto cubic = Bezier::bezier3Path(a, {0, 3, 0}, {2, 3, 0}, b);
    ASSERT_EQ(cubic.size(), 15u);
    EXPECT_EQ(cubic.back(), b);
}

struct Named : sl::Component {};

TEST(SearchUtils, FindsByNameAmongActiveDescendantsInHierarchyOrder) {
    sl::Scene scene;
    auto& root = scene.createObject("root");
    auto& a = root.createChild("hit").add<Named>();
    auto& hidden = root.createChild("hidden");
    // The object named hit under this one has the right name and component, and is left out only
    // because its parent is inactive.
    hidden.setOwnActive(false);
    hidden.createChild("hit").add<Named>();
    // Two levels down, so the search must go beyond direct children; it comes after the first hit
    // because its branch was created later.
    auto& b = root.createChild("deep").createChild("hit").add<Named>();
    root.createChild("miss").add<Named>();
    EXPECT_EQ(SearchUtils::findAllBelow<Named>(root, "hit"), (std::vector<Named*>{&a, &b}));
    EXPECT_EQ(SearchUtils::findFirstBelow<Named>(root, "hit"), &a);
    EXPECT_FALSE(SearchUtils::anyBelow<Named>(root, "none"));
}

TEST(SearchUtils, ChangeLayerReachesEveryDescendant) {
    sl::Scene scene;
    auto& root = scene.createObject("root");
    auto& leaf = root.createChild("a").createChild("b");
    SearchUtils::changeLayer(root, 5);
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(leaf.layer(), 5);
}

TEST(SearchUtils, DelayHideDeactivatesTheEffectAfterItsDuration) {
    sl::Scene scene;
    auto& runner = scene.createObject("runner").add<Named>();
    auto& effect = scene.createObject("effect").add<sl::ParticleEffect>();
    effect.duration = 0.5f;
    int called = 0;
    // The routines run on a separate object, so switching off the effect does not touch the object
    // that carries them.
    runner.startRoutine(SearchUtils::delayHide(&effect));
    runner.startRoutine(SearchUtils::delayFunc(0.25f, [&] { ++called; }));
    // 29 frames are about 0.48 s: past the 0.25 s call but one frame short of the 0.5 s hide,
    // which the 30th frame completes.
    for (int i = 0; i < 29; ++i) scene.frame(1.0 / 60);
    EXPECT_TRUE(effect.owner().ownActive());
    EXPECT_EQ(called, 1);
    scene.frame(1.0 / 60);
    EXPECT_FALSE(effect.owner().ownActive());
}

}  // namespace

namespace {

TEST(DelayedActions, TheBareDelaySaysEachTimeItIsOver) {
    std::vector<std::string> log;  // before the scene: the run's sink never outlives it
    sl::Scene scene;
    // The engine is registered before the delay is started, and runs on the scene's own clock, so
    // the frames below move it on.
    scene.addService<sl::TweenEngine>(scene.clock());
    Log::setSink([&log](std::string_view line) { log.emplace_back(line); });
    DelayedActions::tweenForDelay(scene, 0.5f, 2);
    for (int i = 0; i < 29; ++i) scene.frame(1.0 / 60);
    EXPECT_TRUE(log.empty());
    scene.frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"delay: yeah: the delay of 0.5 s is over"}));
    // Two repeats of 0.5 s were asked for. A further full second has room for two more messages,
    // yet only one may come, so the delay stops after its second round.
    for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60);
    EXPECT_EQ(log.size(), 2u);
}

TEST(SearchUtils, ChangeMaterialsColorPaintsEachAndLogsAnEmptyList) {
    // There is no scene in this test, so it sets up a run of its own for the log.
    sl::RunContext run;
    std::vector<std::string> log;
    Log::setSink([&log](std::string_view line) { log.emplace_back(line); });
    const glm::vec4 red{1, 0, 0, 1};
    SearchUtils::changeMaterialsColor({}, red);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "materials: The Materials is Null!!!");
    auto a = Material::make(glm::vec4(1.0f)), b = Material::make(glm::vec4(0.5f));
    // The null in the middle must be skipped without ending the loop, or b would keep its old
    // colour.
    SearchUtils::changeMaterialsColor({a, nullptr, b}, red);
    EXPECT_EQ(a->color, red);
    EXPECT_EQ(b->color, red);
    SearchUtils::changeMaterialColor(a, glm::vec4(0, 1, 0, 1));
    SearchUtils::changeMaterialColor(nullptr, red);
    EXPECT_EQ(a->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(b->color, red);
    // Still the one line from the empty list: null materials are passed over without logging.
    EXPECT_EQ(log.size(), 1u);
    // The sink refers to the local log vector, which is destroyed before the run, so it is taken
    // off first.
    Log::setSink(nullptr);
}

}  // namespace
