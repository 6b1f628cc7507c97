// The level-complete panel (payout and collect), the restart panel and the star row.
#include <set>

#include "ScreensFixture.h"
#include "flow/StarMark.h"
#include "framework/PayoutPanel.h"
#include "framework/StarRecord.h"
#include "platform/render/ParticleEffect.h"
#include "screens/LossAdvice.h"
#include "screens/NextLevelPanel.h"
#include "screens/RestartPanel.h"
#include "screens/Star.h"

using namespace sl;

namespace {

// Plays wins and losses through the whole game and checks what the result panels pay, say, light
// and save. The usual path is a tap on start, GameManager::decide with an outcome, a wait for the
// panel to open, then a tap on its button and a check of the level that follows. For a win,
// showPayoutFor must also be called with the survivors, as it sets the payout and the stars. The
// panel is looked up afresh on every use, since each ScreensGame brings its own. Times are checked
// a few frames either side of the expected moment.
NextLevelPanel& payout() {
    return UIManager::getPanel<NextLevelPanel>();
}

TEST(NextLevelPanel, PaysThreeOrFourPerCharacterPlusTheStoredIncomePerExtraCharacter) {
    struct Case {
        int count;
        int income;  // -1: nothing stored
        std::set<int> payouts;
    };
    // For ten left with income 2, the payout is 10 × 3 + 2 × 9 = 48 or 10 × 4 + 2 × 9 = 58;
    // without income it is 30 or 40.
    const Case cases[] = {
        {1, 2, {3, 4}},     {1, -1, {3, 4}}, {10, 2, {48, 58}},
        {10, -1, {30, 40}}, {0, 3, {0}},  // a win with nobody left pays nothing, never a loss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " left, income " + std::to_string(c.income));
        std::map<std::string, int> saved;
        // A negative income leaves the key out of the save altogether, which is a different case
        // from a stored 0.
        if (c.income >= 0) saved[NameCode::income] = c.income;
        ScreensGame g(saved);
        // Reached as the crowd reaches it at a win, before the panel has ever been shown.
        auto* panel = dynamic_cast<PayoutPanel*>(&UIManager::getPanelNamed("NextLevelPanel"));
        ASSERT_NE(panel, nullptr);
        std::set<int> seen;
        // The rate per character varies between calls, so the payout is asked for many times;
        // comparing whole sets then demands both values and rejects any third.
        for (int i = 0; i < 40; ++i) {
            panel->showPayoutFor(c.count);
            seen.insert(payout().earnMoney);
            EXPECT_EQ(g.text("EarnMoney"), std::to_string(payout().earnMoney));
        }
        EXPECT_EQ(seen, c.payouts);
    }
}

TEST(NextLevelPanel, CollectFliesThePayoutOnceAndLoadsTheNextLevelAfterTheCoinsLand) {
    ScreensGame g({{NameCode::TotalMoney, 5}});
    g.run(0.4);
    g.tap("StartButton");
    g.run(0.5);
    // The win as the crowd reports it; the panel opens 1.5 s later.
    auto& game = ManagerRegistry::getManager<GameManager>();
    game.decide(Outcome::Win, OutcomeReason::BossBeaten);
    payout().showPayoutFor(5);
    // Read back rather than fixed, because five survivors without income may bring 15 or 20.
    const int pay = payout().earnMoney;
    // Stored the moment it is won; in play the coins wait for the collect.
    EXPECT_EQ(g.saved(NameCode::LevelNum), 2);
    // The save and the wallet differ on purpose until the collect: the save already holds the
    // payout, the counter still shows the old total.
    EXPECT_EQ(g.saved(NameCode::TotalMoney), 5 + pay);
    EXPECT_EQ(CoinManager::coin(), 5);
    g.run(1.6);
    ASSERT_TRUE(g.shown("NextLevelPanel"));
    EXPECT_EQ(g.text("CoinCount"), "5");
    auto& levels = ManagerRegistry::getManager<LevelManager>();
    const std::size_t pulses = g.vibrations();

    constexpr double f = ScreensGame::kFrame;
    g.tap("NextLevelButton");
    const double collected = g.now();
    // A second tap in the same flight must do nothing; the 30 coins counted below would otherwise
    // be 60.
    g.tap("NextLevelButton");
    int flying = 0;
    for (CoinTween* coin : g.scene.findAll<CoinTween>())
        flying += coin->tweenTimer < coin->tweenDuration ? 1 : 0;
    EXPECT_EQ(flying, 30);
    // The payout climbs onto the counter with the coins; the last lands after 1 s and completes it.
    g.runTo(collected + 0.6);
    EXPECT_GT(CoinManager::coin(), 5);
    // The last coin is still in the air and carries at least one, even when a payout of 15 is
    // spread over 30 coins, so the total must be short.
    g.runTo(collected + 1.0 - 3 * f);
    EXPECT_LT(CoinManager::coin(), 5 + pay);
    EXPECT_EQ(g.saved(NameCode::TotalMoney), 5 + pay) << "kept at the win, whatever has landed";
    g.runTo(collected + 1.0 + f);
    EXPECT_EQ(CoinManager::coin(), 5 + pay);
    EXPECT_EQ(g.text("CoinCount"), std::to_string(5 + pay));
    EXPECT_EQ(g.saved(NameCode::TotalMoney), 5 + pay);
    // The level changes 0.65 s after the last coin lands. Until then the running level stays 1,
    // although the save has named level 2 since the win.
    g.runTo(collected + 1.65 - 3 * f);
    EXPECT_EQ(levels.levelNum(), 1);
    EXPECT_TRUE(g.shown("NextLevelPanel"));
    g.runTo(collected + 1.65 + 2 * f);
    EXPECT_EQ(levels.levelNum(), 2);
    EXPECT_EQ(g.saved(NameCode::LevelNum), 2);
    EXPECT_EQ(g.text("LevelText"), "Level 02");
    EXPECT_FALSE(g.shown("NextLevelPanel"));
    EXPECT_TRUE(g.shown("SettingBtn"));
    // One pulse for the entire collect, however many coins land.
    EXPECT_EQ(g.vibrations(), pulses + 1);
    g.run(0.4);
    EXPECT_TRUE(g.shown("IncomeButton"));
    EXPECT_TRUE(g.shown("StartButton"));

    // The next win shows a new payout on a button that takes a tap again.
    g.run(2.0);
    // Had the second tap queued another load, the level would have moved past 2 during this wait.
    EXPECT_EQ(levels.levelNum(), 2);
    g.tap("StartButton");
    g.run(0.5);
    game.decide(Outcome::Win, OutcomeReason::BossBeaten);
    payout().showPayoutFor(3);
    g.run(1.6);
    // The button ignored repeat taps during the first collect, so it has to be usable again for
    // this win.
    EXPECT_TRUE(g.on<sl::Button>("NextLevelButton").interactable());
    EXPECT_EQ(g.text("EarnMoney"), std::to_string(payout().earnMoney));
}

TEST(RestartPanel, RetryReplaysTheLevelAndShowsTheStartScreen) {
    ScreensGame g;
    g.run(0.4);
    g.tap("StartButton");
    g.run(0.5);
    ManagerRegistry::getManager<GameManager>().decide(Outcome::Fail, OutcomeReason::Water);
    g.run(1.1);
    ASSERT_TRUE(g.shown("RestartPanel"));
    auto& levels = ManagerRegistry::getManager<LevelManager>();
    g.tap("RestartButton");
    EXPECT_FALSE(g.shown("RestartPanel"));
    EXPECT_TRUE(g.shown("SettingBtn"));
    EXPECT_EQ(levels.levelParent->childCount(), 2u);
    EXPECT_EQ(levels.levelNum(), 1);
    g.run(0.4);
    EXPECT_TRUE(g.shown("InitPeopleButton"));
    // Back to Ready, not Gaming: the replayed level waits for a new tap on start.
    EXPECT_EQ(ManagerRegistry::getManager<GameManager>().state(), GameState::Ready);
}

// The loss's reason picks the words; each loss has its own.
TEST(RestartPanel, SaysWhyTheLevelWasLostAndWhatHelps) {
    std::set<std::string> said;
    for (OutcomeReason reason : {OutcomeReason::Water, OutcomeReason::Fallen, OutcomeReason::Outnumbered,
                                 OutcomeReason::Arrows, OutcomeReason::Boss, OutcomeReason::Stalemate}) {
        SCOPED_TRACE(outcomeReasonName(reason));
        // A new game for each reason, so no text or state is carried over from the loss before.
        ScreensGame g;
        g.run(0.4);
        g.tap("StartButton");
        g.run(0.5);
        ManagerRegistry::getManager<GameManager>().decide(Outcome::Fail, reason);
        g.run(1.1);
        ASSERT_TRUE(g.shown("RestartPanel"));
        // The expected words come from the same table the panel draws on, so rewording them needs
        // no change here.
        const LossAdvice advice = lossAdviceFor(reason);
        EXPECT_EQ(g.text("Reason"), advice.why);
        EXPECT_EQ(g.text("Advice"), advice.help);
        EXPECT_FALSE(advice.help.empty());
        said.insert(advice.why);
    }
    // The set merges equal texts, so six entries prove that no two reasons share an explanation.
    EXPECT_EQ(said.size(), 6u);
}

// A win lights stars by its survivors against the level's mark, and the save keeps the best.
TEST(NextLevelPanel, LightsStarsByTheMarkAndKeepsTheLevelsBest) {
    ScreensGame g;
    auto& levels = ManagerRegistry::getManager<LevelManager>();
    levels.currentLevel()->add<StarMark>(20);
    // Against a mark of 20, 12 survivors reach half and light two, 4 light one, and 25 pass the
    // mark and light three. The second win is worse, so the saved best stays at 2.
    const struct { int survivors, stars, kept; } wins[] = {{12, 2, 2}, {4, 1, 2}, {25, 3, 3}};
    for (const auto& w : wins) {
        SCOPED_TRACE(w.survivors);
        payout().showPayoutFor(w.survivors);
        EXPECT_EQ(payout().starsLit, w.stars);
        EXPECT_EQ(g.saved(StarRecord::keyFor(1)), w.kept);
        // Hiding and showing the panel by hand replays the star row. It must start dim each time,
        // or the second win would still show the two stars of the first.
        payout().onHide();
        payout().onShow();
        // Three stars at 0.7 s each take 2.1 s, so the row has finished by now.
        g.run(2.5);
        int lit = 0;
        for (const auto& star : g.on<Star>("Stars").stars) lit += star->color() == Star::Lit ? 1 : 0;
        EXPECT_EQ(lit, w.stars);
    }
}

TEST(Star, LightsTheGivenNumberOfStarsOneByOneAndLeavesTheRestDim) {
    ScreensGame g;
    auto& row = g.scene.createObject("Row");
    // This image sits on the row itself and must not be taken for a star; the size check below
    // expects only the three children.
    row.add<sl::Image>();  // the row's background
    std::vector<sl::Image*> images;
    std::vector<sl::ParticleEffect*> effects;
    for (int i = 0; i < 3; ++i) {
        auto& star = row.createChild("Star" + std::to_string(i));
        images.push_back(&star.add<sl::Image>());
        effects.push_back(&star.createChild("Sparkle").add<sl::ParticleEffect>());
    }
    // Added once the children exist, then given a frame to collect them and dim them.
    auto& stars = row.add<Star>();
    g.frames(1);
    ASSERT_EQ(stars.stars.size(), 3u);
    for (auto* image : images) EXPECT_EQ(image->color(), Star::Dim);

    constexpr double f = ScreensGame::kFrame;
    const double shown = g.now();
    stars.showStar(2);
    // Each star's sparkle starts first and its image lights 0.7 s later, which is also when the
    // next sparkle begins.
    EXPECT_TRUE(effects[0]->isPlaying());
    g.runTo(shown + 0.7 - 2 * f);
    EXPECT_EQ(images[0]->color(), Star::Dim);
    EXPECT_FALSE(effects[1]->isPlaying());
    g.runTo(shown + 0.7 + 2 * f);
    EXPECT_EQ(images[0]->color(), Star::Lit);
    EXPECT_TRUE(effects[1]->isPlaying());
    EXPECT_EQ(images[1]->color(), Star::Dim);
    g.runTo(shown + 1.4 + 3 * f);
    EXPECT_EQ(images[1]->color(), Star::Lit);
    // Longer than one 0.7 s step, so a third star lit by mistake would show by now.
    g.run(1.0);
    EXPECT_EQ(images[2]->color(), Star::Dim);
    EXPECT_FALSE(effects[2]->isPlaying());
}

}  // namespace
