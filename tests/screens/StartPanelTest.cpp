// The start panel: the two upgrades, their prices and levels, purchases that start the level, and
// the start hint beside them.
#include <limits>

#include "ScreensFixture.h"
#include "rules/Economy.h"
#include "screens/FingerTips.h"
#include "screens/ShortNumber.h"

using namespace sl;

namespace {

// The largest value a saved int can hold. It serves below as a full wallet, as a level far past
// its ceiling, and as the price at which growth stops.
constexpr int kMax = std::numeric_limits<int>::max();

// An object or component that is absent throws std::out_of_range through on(), so a misspelt name
// ends the test with a message instead of dereferencing null.
sl::Button& button(ScreensGame& g, const std::string& name) {
    return g.on<sl::Button>(name);
}

TEST(StartPanel, FreshInstallOffersBothUpgradesAtLevelOneAndNeitherIsAffordable) {
    ScreensGame g;
    // Long enough for the buttons to finish growing in; the scale of 0.7 checked below is their
    // resting size, not 1.
    g.run(0.4);
    for (const char* name : {"IncomeButton", "InitPeopleButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(g.shown(name));
        EXPECT_FLOAT_EQ(g.object(name).localScale().x, 0.7f);
        EXPECT_EQ(g.buttonText(name, 0), "1\r\nLVL");
        EXPECT_FALSE(button(g, name).interactable());
    }
    EXPECT_EQ(g.buttonText("IncomeButton", 2), "$15");
    EXPECT_EQ(g.buttonText("InitPeopleButton", 2), "$10");
    EXPECT_EQ(g.text("CoinCount"), "0");
    EXPECT_EQ(g.text("LevelText"), "Level 01");
    // The first screen: the gear and the start hint showing, the result panels hidden.
    EXPECT_TRUE(g.shown("SettingBtn"));
    EXPECT_TRUE(g.shown("StartButton"));
    EXPECT_FALSE(g.shown("NextLevelPanel"));
    EXPECT_FALSE(g.shown("RestartPanel"));
    EXPECT_EQ(ManagerRegistry::getManager<GameManager>().state(), GameState::Ready);
    // A tap on an upgrade the wallet cannot pay for buys nothing and starts nothing.
    g.tap("InitPeopleButton");
    // A purchase fires "GameStart" about 0.1 s after the tap, so the count is read well past that
    // delay to catch a late start too.
    g.run(0.3);
    EXPECT_EQ(g.count("GameStart"), 0);
    // -12345 is what saved() returns for a key that was not written. It tells "nothing stored"
    // apart from a stored level of 1.
    EXPECT_EQ(g.saved(NameCode::initPeopleNum), -12345);
}

// The starting prices are 10 and 15, so 9/10 and 14/15 sit one coin either side of each threshold.
// The kMax case shows that the comparison also holds with the largest wallet.
TEST(StartPanel, EachButtonIsAffordableExactlyWhenTheWalletCoversItsPrice) {
    struct Case {
        int coins;
        bool init, income;
    };
    for (const Case& c : {Case{0, false, false}, Case{9, false, false}, Case{10, true, false},
                          Case{14, true, false}, Case{15, true, true}, Case{kMax, true, true}}) {
        SCOPED_TRACE(c.coins);
        ScreensGame g({{NameCode::TotalMoney, c.coins}});
        g.run(0.4);
        EXPECT_EQ(button(g, "InitPeopleButton").interactable(), c.init);
        EXPECT_EQ(button(g, "IncomeButton").interactable(), c.income);
    }
}

// The new level, the next price and the remaining coins are stored at once (100 - 10 = 90, price
// 10 to 30), while the button's labels wait for "GameStart", which comes 0.1 s later.
TEST(StartPanel, APurchaseIsStoredHidesTheStartScreenAndStartsTheLevelOnce) {
    ScreensGame g({{NameCode::TotalMoney, 100}});
    g.run(0.4);
    const std::size_t pulses = g.vibrations();
    g.tap("InitPeopleButton");
    // Read after the tap's own frame, so the delays below are measured from the end of the frame
    // that handled the purchase.
    const double bought = g.now();
    EXPECT_EQ(CoinManager::coin(), 90);
    EXPECT_EQ(g.text("CoinCount"), "90");
    EXPECT_EQ(g.saved(NameCode::initPeopleNum), 2);
    EXPECT_EQ(g.saved(NameCode::TotalMoney), 90);
    EXPECT_EQ(g.saved(NameCode::initPrice), 30);
    EXPECT_EQ(g.buttonText("InitPeopleButton", 0), "1\r\nLVL");  // refreshed at "GameStart"
    EXPECT_EQ(g.vibrations(), pulses + 1);
    EXPECT_FALSE(g.shown("StartButton"));
    EXPECT_FALSE(g.shown("SettingBtn"));

    // Second taps, before and after "GameStart", while the buttons shrink away: nothing is bought.
    g.tap("InitPeopleButton");
    g.tap("IncomeButton");
    // Stops just short of the start. The two taps used 2 frames, leaving 0.1 - 0.033 - 0.025 =
    // 0.042 s, which run() rounds up to 3 frames: 5 frames, or 0.083 s, after the purchase. The
    // next 2 frames reach 0.117 s and so cross the 0.1 s mark.
    g.run(0.1 - (g.now() - bought) - 1.5 * ScreensGame::kFrame);
    EXPECT_EQ(g.count("GameStart"), 0);
    g.frames(2);
    ASSERT_EQ(g.count("GameStart"), 1);
    EXPECT_GE(g.events.back().t - bought, 0.1 - 1e-6);
    EXPECT_EQ(g.buttonText("InitPeopleButton", 0), "2\r\nLVL");
    EXPECT_EQ(g.buttonText("InitPeopleButton", 2), "$30");
    // This tap lands after "GameStart", while the buttons are still shrinking. The wallet staying
    // at 90 and the unwritten income key below show that it bought nothing.
    g.tap("IncomeButton");
    g.run(0.2);
    EXPECT_FALSE(g.shown("IncomeButton"));
    EXPECT_FALSE(g.shown("InitPeopleButton"));
    EXPECT_EQ(CoinManager::coin(), 90);
    EXPECT_EQ(g.saved(NameCode::income), -12345);
    EXPECT_EQ(g.count("GameStart"), 1);
    EXPECT_EQ(ManagerRegistry::getManager<GameManager>().state(), GameState::Gaming);
}

// The income price grows by twice the level just reached (15 + 2*2 = 19, 19 + 2*3 = 25), and the
// crowd price triples. Five levels are read but four are bought of each upgrade, which gives the 8
// starts counted at the end.
TEST(StartPanel, PricesGrowByTheirRulesAcrossPurchases) {
    ScreensGame g({{NameCode::TotalMoney, 10000}});
    const int incomePrices[] = {15, 19, 25, 33, 43};
    const int initPrices[] = {10, 30, 90, 270, 810};
    g.run(0.4);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(g.buttonText("IncomeButton", 2), "$" + std::to_string(incomePrices[level - 1]));
        EXPECT_EQ(g.buttonText("InitPeopleButton", 2), "$" + std::to_string(initPrices[level - 1]));
        EXPECT_EQ(g.buttonText("IncomeButton", 0), std::to_string(level) + "\r\nLVL");
        EXPECT_EQ(g.buttonText("InitPeopleButton", 0), std::to_string(level) + "\r\nLVL");
        if (level == 5) break;
        const int before = CoinManager::coin();
        // Buying either upgrade hides both and starts the level, so the buttons must be shown
        // again, and given time to grow, before the next tap can buy.
        for (const char* name : {"IncomeButton", "InitPeopleButton"}) {
            g.tap(name);
            g.run(0.3);
            g.start().showAllBtn();
            g.run(0.4);
        }
        // The first round, for example, costs 15 + 10 = 25. All four rounds cost 492, so the
        // wallet of 10000 does not run short.
        EXPECT_EQ(before - CoinManager::coin(), incomePrices[level - 1] + initPrices[level - 1]);
    }
    EXPECT_EQ(g.saved(NameCode::income), 5);
    EXPECT_EQ(g.saved(NameCode::incomePrice), 43);
    EXPECT_EQ(g.saved(NameCode::initPeopleNum), 5);
    EXPECT_EQ(g.saved(NameCode::initPrice), 810);
    EXPECT_EQ(g.saved(NameCode::TotalMoney), CoinManager::coin());
    EXPECT_EQ(g.count("GameStart"), 8);
}

TEST(StartPanel, PricesAndLevelsStopAtTheTopOfTheRangeAndStayUnaffordable) {
    struct Case {
        const char* button;
        std::map<std::string, int> saved;
        std::string levelKey, priceKey;
        int level, price;
    };
    // In the first case the price triples from 1162261467 to 3486784401, which is past the int
    // range, so it must be stored as kMax rather than wrap. The last case buys the final income
    // level, with the usual growth of twice that level.
    const Case cases[] = {
        {"InitPeopleButton",
         {{NameCode::initPeopleNum, 18}, {NameCode::initPrice, 1162261467}},
         NameCode::initPeopleNum,
         NameCode::initPrice,
         19,
         kMax},
        // A hand-edited save: a level beyond what the prices allow reads as the ceiling, which is
        // sold no further, whatever the price says.
        {"InitPeopleButton",
         {{NameCode::initPeopleNum, kMax}, {NameCode::initPrice, 10}},
         NameCode::initPeopleNum,
         NameCode::initPrice,
         economy::kHighestCrowdLevel,
         10},
        {"IncomeButton",
         {{NameCode::income, kMax - 1}, {NameCode::incomePrice, 15}},
         NameCode::income,
         NameCode::incomePrice,
         economy::kHighestIncomeLevel,
         15},
        {"IncomeButton",
         {{NameCode::income, economy::kHighestIncomeLevel - 1}, {NameCode::incomePrice, 15}},
         NameCode::income,
         NameCode::incomePrice,
         economy::kHighestIncomeLevel,
         15 + 2 * economy::kHighestIncomeLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelKey + " " + std::to_string(c.level));
        auto saved = c.saved;
        saved[NameCode::TotalMoney] = kMax;
        ScreensGame g(saved);
        g.run(0.4);
        g.tap(c.button);
        g.run(0.3);
        // The level is read through DataStore, while the price below comes straight from the
        // store. A saved level past the ceiling has to come back as the ceiling here.
        EXPECT_EQ(DataStore::getInt(c.levelKey, 1), c.level);  // as the game reads it
        EXPECT_EQ(g.saved(c.priceKey), c.price);
        // Even a full wallet cannot pay a price that has reached the top.
        g.wallet().updateMoney(kMax);
        EXPECT_EQ(CoinManager::coin(), kMax);
        g.start().showAllBtn();
        g.run(0.4);
        // In the first case the wallet and the price are both kMax, so a plain "coins cover the
        // price" test would enable the button. The top of the range has to be refused separately.
        EXPECT_FALSE(button(g, c.button).interactable());
        EXPECT_EQ(g.buttonText(c.button, 2), "$" + sl::shortPrice(c.price));
    }
}

TEST(StartPanel, ShowingAButtonThatIsStillShrinkingGrowsItBackAndKeepsIt) {
    ScreensGame g({{NameCode::TotalMoney, 50}});
    g.run(0.4);
    sl::Button& income = button(g, "IncomeButton");
    g.start().hideBtn(income);
    // Checked before a frame has run: hiding must block taps immediately, not once the shrinking
    // ends.
    EXPECT_FALSE(income.interactable());
    g.run(0.1);
    g.start().showBtn(income);
    // Runs past the moment the interrupted shrink would have ended, so a leftover hide step that
    // switched the button off would show up here.
    g.run(0.5);
    EXPECT_TRUE(g.shown("IncomeButton"));
    EXPECT_FLOAT_EQ(g.object("IncomeButton").localScale().x, 0.7f);
    EXPECT_TRUE(income.interactable());
}

TEST(StartHint, ATapStartsTheLevelOnceAndTheHintComesBackWithTheButtons) {
    ScreensGame g({{NameCode::TotalMoney, 100}});
    g.run(0.4);
    g.tap("StartButton");
    g.tap("StartButton");
    // The upgrades shrink away with the hint: a tap on one now buys nothing.
    g.tap("InitPeopleButton");
    g.run(0.1);
    EXPECT_EQ(g.count("GameStart"), 1);
    EXPECT_FALSE(g.shown("StartButton"));
    EXPECT_FALSE(g.shown("SettingBtn"));
    g.run(0.3);
    EXPECT_FALSE(g.shown("InitPeopleButton"));
    EXPECT_EQ(CoinManager::coin(), 100);
    // The hint starts the level without a pulse, and the refused upgrade tap gives none either; a
    // purchase gives one.
    EXPECT_EQ(g.vibrations(), 0u);

    // Showing the buttons again also re-arms the hint: the tap that follows must count as a second
    // start, although repeated taps in the first showing counted once.
    g.start().showAllBtn();
    g.run(0.4);
    EXPECT_TRUE(g.shown("StartButton"));
    g.tap("StartButton");
    g.run(0.2);
    EXPECT_EQ(g.count("GameStart"), 2);
}

// Each curve lasts 0.8 s and ends on an even point, so the hand should be near points 2, 4, 6 and
// 8 at 0.8, 1.6, 2.4 and 3.2 s.
TEST(StartHint, TheHandTracesFourCurvesThroughTheEvenPointsAndLoopsFromTheFirst) {
    ScreensGame g;
    auto& hand = g.object("HandMovePath");
    const auto& points = hand.find<FingerTips>()->vector3s;
    // Nine path points, the start button and the captions after them are collected but unused.
    ASSERT_GE(points.size(), 10u);
    EXPECT_EQ(points[0], g.object("p0").localPosition());
    // The path started on the hand's first frame, the one the game was built with.
    const double begun = g.now();
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // The wait is worked out from the common beginning, so rounding up to whole frames does
        // not add up from curve to curve. The tolerance of 12 below leaves room for a small timing
        // offset.
        g.run(0.8 * k - (g.now() - begun));
        const glm::vec3 at = hand.localPosition();
        const glm::vec3 goal = points[2 * static_cast<std::size_t>(k)];
        EXPECT_NEAR(at.x, goal.x, 12.0f);
        EXPECT_NEAR(at.y, goal.y, 12.0f);
    }
    // Four curves take 3.2 s, so this reaches 3.6 s: 0.4 s into the second round, half of a 0.8 s
    // curve.
    g.run(0.4);
    // Half way through the first curve again: p0 … p2 is the right-hand lobe.
    EXPECT_GT(hand.localPosition().x, points[0].x + 50);
}

}  // namespace
