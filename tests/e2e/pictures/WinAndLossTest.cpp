// The end of a level as the player sees it: the win celebration in the bottom corners, the
// level-complete panel with its coins, and the loss.
#include "GamePicture.h"

#include "crowd/CrowdRoster.h"
#include "framework/PoolManager.h"
#include "framework/TransformTools.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "screens/CoinTween.h"

using namespace pictures;

namespace {

// The first level's route onto its boss.
const char* kFirstLevelRoute = "0.2 tap start\n0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n";

std::vector<sl::ParticleEffect*> effectsOf(const std::vector<sl::SceneObject*>& objects) {
    std::vector<sl::ParticleEffect*> out;
    for (sl::SceneObject* o : objects)
        if (o && o->active())
            if (auto* fx = o->findBelow<sl::ParticleEffect>()) out.push_back(fx);
    return out;
}

// Renders the moment with and without these effects' particles and counts the pixels they change
// in the bottom-left and bottom-right corners (a third of the width, a third of the height each).
std::pair<int, int> cornerChange(Game& g, const std::vector<sl::ParticleEffect*>& effects, const char* name) {
    for (auto* fx : effects) {
        EXPECT_FALSE(fx->particles().empty()) << name << ": an effect with no particles out";
        int behind = 0;
        for (const sl::Particle& p : fx->particles()) behind += g.project(p.position).z < 0.3f ? 1 : 0;
        EXPECT_EQ(behind, 0) << name << ": particles behind the camera";
    }
    const sl::Picture with = g.render(name);
    for (auto* fx : effects) fx->clear();
    const sl::Picture without = g.render(std::string(name) + "-cleared");
    const float w = static_cast<float>(g.size.x), h = static_cast<float>(g.size.y);
    const int left = changedPixels(with, without, {{0, 0}, {w / 3, h / 3}});
    const int right = changedPixels(with, without, {{2 * w / 3, 0}, {w, h / 3}});
    return {left, right};
}

class WinCelebration : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(WinCelebration, TheWinEffectsAndTheRainbowsShowInTheBottomCorners) {
    Game g(GetParam().x, GetParam().y);
    g.play(kFirstLevelRoute);
    ASSERT_TRUE(g.until(25, [&] { return g.run.eventCount("Win") > 0; }));
    const double win = g.time();
    const int enough = g.size.x * g.size.y / 400;

    g.until(win + 0.5);
    const auto effects = effectsOf({&g.object("Particle_1"), &g.object("Particle_2")});
    ASSERT_EQ(effects.size(), 2u);
    const auto [effectsLeft, effectsRight] = cornerChange(g, effects, "win-effects");
    EXPECT_GT(effectsLeft, enough) << "the first win effect in the bottom-left corner";
    EXPECT_GT(effectsRight, enough) << "the second win effect in the bottom-right corner";

    // The rainbows start 1.5 s after the win, with the level-complete panel.
    g.until(win + 2.0);
    std::vector<sl::SceneObject*> rainbows;
    for (const auto& o : sl::PoolManager::get("RainBowParticle").queue) rainbows.push_back(o.get());
    const auto bows = effectsOf(rainbows);
    ASSERT_EQ(bows.size(), 2u);
    const auto [bowsLeft, bowsRight] = cornerChange(g, bows, "rainbows");
    EXPECT_GT(bowsLeft, enough) << "a rainbow in the bottom-left corner";
    EXPECT_GT(bowsRight, enough) << "a rainbow in the bottom-right corner";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WinCelebration,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(960, 540)));

}  // namespace

namespace {

class LevelComplete : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(LevelComplete, TheCoinsOfThePayoutNeverCoverTheTitle) {
    Game g(GetParam().x, GetParam().y);
    g.play(std::string(kFirstLevelRoute) + "12 tap next\n");
    g.until(12.0);
    ASSERT_TRUE(g.object("NextLevelPanel").active());
    const sl::Box2 title = Game::inkBox(*g.object("CardLayer").findChild("Card")->findChild("Title"));
    int flying = 0;
    for (double at : {12.25, 12.45, 12.65, 12.85}) {
        g.until(at);
        std::vector<sl::Image*> coins;
        for (auto* coin : g.object("CoinTweenPanel").findAllBelow<sl::CoinTween>(true))
            coins.push_back(coin->image.get());
        ASSERT_FALSE(coins.empty());
        const sl::Picture with = g.render(at == 12.45 ? "payout" : "");
        std::vector<glm::vec4> colours;
        for (sl::Image* coin : coins) {
            flying += coin->owner().active() ? 1 : 0;
            colours.push_back(coin->color());
            coin->setColor(glm::vec4(0.0f));
        }
        const sl::Picture without = g.render();
        for (std::size_t i = 0; i < coins.size(); ++i) coins[i]->setColor(colours[i]);
        EXPECT_EQ(changedPixels(with, without, title), 0) << "coins over the title at " << at << " s";
        // They are in flight, and seen: somewhere the picture shows them.
        EXPECT_GT(changedPixels(with, without, {{0, 0}, glm::vec2(g.size)}), 0) << at << " s";
    }
    EXPECT_GT(flying, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelComplete,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(768, 1024)));

}  // namespace

namespace {

int splashesOut() {
    int n = 0;
    for (const char* pool : {"Blood_1_blue", "Blood_2_blue", "Blood_1_red", "Blood_2_red"})
        for (const auto& o : sl::PoolManager::get(pool).queue) n += o && o->ownActive() ? 1 : 0;
    return n;
}

TEST(Loss, TheRestartPanelReadsWellAndARestartedLevelStartsWithoutTheLastSplashes) {
    // The third level: a fight on the third stone leaves splashes, then a jump into the water
    // loses the crowd; the player restarts as soon as the panel is up.
    Game g(540, 960, Game::atLevel(3));
    g.play("0.2 tap start\n0.5 aim 0 7\n+2 aim 0 14\n+3 aim 3 17\n8.2 tap restart\n");
    ASSERT_TRUE(g.until(8.1, [&] { return g.object("RestartPanel").active(); }));
    g.until(8.1);
    g.render("loss");
    const sl::SceneObject& card = *g.object("RestartPanel").findChild("Card");
    for (const char* part : {"Title", "Reason", "Advice"})
        EXPECT_TRUE(Game::screenBox(card).contains(Game::inkBox(*card.findChild(part)).max)) << part;
    EXPECT_GT(splashesOut(), 0) << "the fight left splashes on the ground";
    g.until(8.4);
    EXPECT_FALSE(g.object("RestartPanel").active());
    EXPECT_EQ(splashesOut(), 0) << "splashes of the last attempt in the restarted level";
}

}  // namespace

namespace {

TEST(Water, AMemberThatLandsInTheWaterSinksWithASplash) {
    // The first level: the crowd of one jumps into the water beside the first stone.
    Game g(540, 960);
    g.play("0.2 tap start\n0.5 aim 3.5 3\n");
    auto* roster = g.object("Crowd").find<sl::CrowdRoster>();
    ASSERT_TRUE(g.until(4, [&] {
        for (const auto& o : sl::PoolManager::get("WaterSplash").queue)
            if (o && o->ownActive()) return true;
        return false;
    })) << "no splash";
    ASSERT_FALSE(roster->members.empty());
    const sl::SceneObject& member = *roster->members.front();
    const float landed = member.position().y;
    g.until(g.time() + 0.2);
    ASSERT_TRUE(member.ownActive());
    EXPECT_LT(member.position().y, landed - 0.2f) << "it stands on the water instead of sinking";
    std::vector<sl::SceneObject*> splashes;
    for (const auto& o : sl::PoolManager::get("WaterSplash").queue) splashes.push_back(o.get());
    const auto effects = effectsOf(splashes);
    ASSERT_EQ(effects.size(), 1u);
    const glm::vec3 at = g.project(effects.front()->owner().position());
    const sl::Picture with = g.render("splash");
    effects.front()->clear();
    const sl::Picture without = g.render();
    EXPECT_GT(changedPixels(with, without, {glm::vec2(at) - 60.0f, glm::vec2(at) + 60.0f}), 30)
        << "the splash is not seen where the member went under";
}

}  // namespace

namespace {

TEST(ScreenLayer, AThreeDCoinMovedOntoTheUIIsDrawnWhereItStandsOnTheScreen) {
    Game g(540, 960);
    g.until(0.5);
    // A gold coin of the world, turned into part of the screen UI at the middle of the screen.
    sl::SceneObject& coin = g.scene().createObject("WorldCoin");
    auto& look = coin.add<sl::MeshRenderer>(sl::MeshKind::Cylinder);
    look.setColor({1.0f, 0.8f, 0.1f, 1.0f});
    look.meshScale = {0.8f, 0.1f, 0.8f};
    coin.setPosition(g.camera().screenToWorldPoint({270, 480, 8}));
    sl::TransformTools::convertToUIRect(coin, coin.position(), glm::vec3(0.0f), glm::vec3(0.0f));
    g.run.frame();
    const sl::Picture with = g.render("ui-coin");
    coin.setOwnActive(false);
    const sl::Picture without = g.render();
    EXPECT_GT(changedPixels(with, without, {{220, 430}, {320, 530}}), 400)
        << "the UI camera draws no 3D object";
    EXPECT_EQ(changedPixels(with, without, {{0, 0}, {540, 300}}), 0) << "nor anywhere else";
}

}  // namespace
