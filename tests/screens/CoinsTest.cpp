// The wallet and the coins that fly into it: the shower of the level payout, single coins, and
// pooled coins flown from a spot in the world.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ScreensFixture.h"
#include "presentation/TweenDrivers.h"
#include "screens/CoinTweenPanel.h"
#include "screens/ShortNumber.h"

using namespace sl;

namespace {

// One frame of game time. Landings are checked a couple of frames either side of the due moment,
// because credits arrive on whole frames.
constexpr double f = ScreensGame::kFrame;

CoinTweenPanel& shower(ScreensGame& g) {
    return g.on<CoinTweenPanel>("CoinTweenPanel");
}

std::size_t busyCoins(ScreensGame& g) {
    std::size_t n = 0;
    // A coin that has finished its fade is switched off but stays in the list, so the size of the
    // list is the pool and this count is the part in use.
    for (const auto& coin : shower(g).coinTweens) n += coin->owner().active() ? 1 : 0;
    return n;
}

TEST(Wallet, TheTotalIsShownStoredAndThereAgainAfterARestart) {
    // Both games share this store. The inner block destroys the first game before the second is
    // built, so the total can reach the second one just through what was saved.
    auto store = std::make_shared<sl::Prefs>();
    {
        ScreensGame g({}, store);
        EXPECT_EQ(g.text("CoinCount"), "0");
        g.wallet().updateMoney(7);
        EXPECT_EQ(g.text("CoinCount"), "7");
        EXPECT_EQ(g.saved(NameCode::TotalMoney), 7);
        // Debits go below zero if asked to; the top of the range holds.
        g.wallet().updateMoney(-10);
        EXPECT_EQ(g.text("CoinCount"), "-3");
        g.wallet().updateMoney(std::numeric_limits<int>::max());
        // The total was -3, so adding the largest int gives that maximum less 3 and does not
        // overflow yet.
        EXPECT_EQ(CoinManager::coin(), std::numeric_limits<int>::max() - 3);
        // Only 3 more would fit. The sum is held at the maximum where plain int addition would
        // overflow.
        g.wallet().updateMoney(10);
        EXPECT_EQ(CoinManager::coin(), std::numeric_limits<int>::max());
        // Brings the total from the maximum down to exactly 7, the value the restarted game must
        // show.
        g.wallet().updateMoney(-std::numeric_limits<int>::max() + 7);
    }
    ScreensGame again({}, store);
    EXPECT_EQ(again.text("CoinCount"), "7");
    EXPECT_EQ(CoinManager::coin(), 7);
}

// The counter climbs with the shower: each coin carries an even share as it lands, so the
// total is never reached while coins are still in the air (a payout under 30 coins used to stay
// at 0 until the last coin carried it all).
TEST(CoinShower, ThirtyCoinsCreditTheAmountEvenlyAsTheyLandAndTheLastEndsTheShower) {
    for (int amount : {100, 15, 10, 1, 0, -100, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(amount);
        ScreensGame g;
        std::vector<int> credits;
        shower(g).onReceivedCoin.emplace_back([&](int coin) { credits.push_back(coin); });
        int completed = 0;
        std::size_t creditsAtCompletion = 0;
        const double begun = g.now();
        g.wallet().showCoins(amount, [&] {
            ++completed;
            creditsAtCompletion = credits.size();
        });
        // Half the coins have landed: about half the amount is on the counter.
        while (credits.size() < 15) g.runTo(g.now() + f);
        const double half = static_cast<double>(amount) / 2;
        EXPECT_NEAR(CoinManager::coin(), half, std::abs(half) / 15 + 1);
        g.runTo(begun + 1.0 - 2 * f);
        EXPECT_EQ(credits.size(), 29u);
        EXPECT_EQ(completed, 0);
        if (amount > 0 && amount < 30) {
            EXPECT_LT(CoinManager::coin(), amount) << "the last coin still carries one";
        }
        g.runTo(begun + 1.0 + f);
        ASSERT_EQ(credits.size(), 30u);
        const auto [low, high] = std::minmax_element(credits.begin(), credits.end());
        EXPECT_LE(*high - *low, 1) << "an even share each";
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(creditsAtCompletion, 30u);
        EXPECT_EQ(CoinManager::coin(), amount);
        EXPECT_EQ(g.text("CoinCount"), sl::shortNumber(amount));
    }
}

TEST(CoinShower, CoinsAreReusedOnceTheyHaveFadedAndOverlappingShowersTakeTheirOwn) {
    ScreensGame g;
    EXPECT_TRUE(shower(g).coinTweens.empty());
    int done = 0;
    g.wallet().showCoins(30, [&] { ++done; });
    EXPECT_EQ(shower(g).coinTweens.size(), 30u);
    g.run(0.5);
    // Half a second in, the first shower still holds its coins, so the pool grows by another
    // thirty. The 60 is the amount, two per coin, and not the number of coins.
    g.wallet().showCoins(60, [&] { ++done; });
    EXPECT_EQ(shower(g).coinTweens.size(), 60u);
    // Now 1.6 s after the first shower and 1.1 s after the second, so both have landed: 30 + 60 =
    // 90.
    g.run(1.1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(CoinManager::coin(), 90);
    // Landed coins grow and fade for 0.3 s, then are free again.
    g.run(0.35);
    EXPECT_EQ(busyCoins(g), 0u);
    const glm::vec3 counter = g.object("CoinIcon").position();
    // An empty callback is accepted. With an amount of 1 the first 29 coins carry 0 and the last
    // carries 1, yet all thirty fly, taken from the pool without adding to it.
    g.wallet().showCoins(1, {});
    EXPECT_EQ(shower(g).coinTweens.size(), 60u);
    EXPECT_EQ(busyCoins(g), 30u);
    // A reused coin starts fresh: full size, opaque, from the payout coin.
    CoinTween& coin = *shower(g).coinTweens.front();
    EXPECT_EQ(coin.image->color(), glm::vec4(1.0f));
    g.run(1.0 + f);
    EXPECT_EQ(CoinManager::coin(), 91);
    EXPECT_LT(glm::distance(coin.owner().position(), counter), 40.0f);
}

TEST(CoinShower, ASingleCoinAtDoubleSpeedLandsAfterHalfASecond) {
    ScreensGame g;
    int done = 0;
    const double begun = g.now();
    g.wallet().showSingleCoin([&] { ++done; });
    g.runTo(begun + 0.5 - 2 * f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(CoinManager::coin(), 0);
    g.runTo(begun + 0.5 + f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(CoinManager::coin(), 1);
    // Where it landed it grows and fades at constant speed on the game's own drivers, then goes.
    CoinTween* landed = nullptr;
    // Keeps the last coin found, which is enough because this game has launched a single one.
    for (CoinTween* c : g.scene.findObject("CoinTweenPanel")->findAllBelow<CoinTween>()) landed = c;
    ASSERT_NE(landed, nullptr);
    const auto* grow = landed->owner().find<sl::ScaleTweenDriver>();
    const auto* fade = landed->owner().find<sl::ColorTweenDriver>();
    ASSERT_TRUE(grow && fade);
    EXPECT_TRUE(grow->running() && fade->running());
    g.runTo(begun + 0.5 + 0.3 + 2 * f);
    // Exact because the growth has finished by then: it takes 0.3 s from landing, and two more
    // frames are allowed.
    EXPECT_EQ(landed->owner().localScale(), glm::vec3(1.8f));
    EXPECT_FALSE(landed->owner().ownActive());
}

TEST(Wallet, TheIconPunchIsNotStackedAndPlaysAgainOnceItHasReturned) {
    ScreensGame g;
    auto& icon = g.object("CoinIcon");
    const glm::vec3 rest = icon.localScale();
    const double begun = g.now();
    g.wallet().moneyIconChangeScale();
    float highest = 0;
    // The small slack absorbs rounding in the summed frame times, which could otherwise add or
    // drop a frame at the end of the punch.
    while (g.now() < begun + 0.25 - 1e-9) {
        // A second call mid-punch neither restarts it nor adds to it.
        if (g.now() >= begun + 0.1 - 1e-9 && g.now() < begun + 0.1 + f) g.wallet().moneyIconChangeScale();
        g.frames(1);
        highest = std::max(highest, icon.localScale().y);
    }
    // A stacked punch would rise above rest + 0.4, and a restarted one would still be away from
    // rest a frame later, when the icon must be back exactly.
    EXPECT_NEAR(highest, rest.y + 0.4f, 1e-4f);
    g.frames(1);
    EXPECT_EQ(icon.localScale(), rest);
    g.wallet().moneyIconChangeScale();
    g.run(0.1);
    EXPECT_GT(icon.localScale().y, rest.y + 0.2f);
}

TEST(Wallet, PickedCoinsLeaveTheWorldSpotOneByOneAndEachCreditsItsPrice) {
    ScreensGame g;
    auto& pickup = g.scene.createObject("Pickup");
    pickup.setPosition({0, 0, 0});
    std::vector<double> credits;
    shower(g).onReceivedCoin.clear();
    const std::size_t pulses = g.vibrations();
    const double begun = g.now();
    g.wallet().startRoutine(g.wallet().pickMoney(&pickup, 3, true, 5));
    // No frame has run yet: the routine goes as far as its first wait inside startRoutine, so the
    // spot has vanished and the first coin exists already.
    EXPECT_EQ(pickup.localScale(), glm::vec3(0.0f));
    // The coin appears where the world spot is drawn: the centre of the screen for this camera.
    sl::SceneObject& root = UIManager::instance()->owner();
    // The coin just launched is the newest child of the UI root, hence the last index.
    sl::SceneObject& first = root.child(root.childCount() - 1);
    EXPECT_EQ(first.name(), NameCode::PoolUIMoney);
    EXPECT_EQ(first.layer(), NameCode::LayerUI);
    EXPECT_LT(glm::length(first.find<sl::UIRect>()->anchoredPosition()), 0.5f);
    int last = CoinManager::coin();
    for (int frame = 0; frame < 80; ++frame) {
        g.frames(1);
        // A credit is noticed as a change of the total. Two landing in one frame would count as
        // one and fail the check for three.
        if (CoinManager::coin() != last) credits.push_back(g.now() - begun);
        last = CoinManager::coin();
    }
    EXPECT_EQ(CoinManager::coin(), 15);
    ASSERT_EQ(credits.size(), 3u);
    // The first coin takes 0.55 s and the others follow at 0.17 s intervals, so the third lands at
    // about 0.55 + 2 * 0.17 = 0.89 s.
    EXPECT_NEAR(credits[0], 0.55, 2 * f);
    EXPECT_NEAR(credits[1] - credits[0], 0.17, 2 * f);
    EXPECT_NEAR(credits[2] - credits[1], 0.17, 2 * f);
    // One pulse for the whole pickup, not one per coin.
    EXPECT_EQ(g.vibrations(), pulses + 1);
    EXPECT_FALSE(first.ownActive());

    // None to pick: nothing flies, the spot still vanishes and the pulse still comes.
    pickup.setLocalScale(glm::vec3(1.0f));
    g.wallet().startRoutine(g.wallet().pickMoney(&pickup, 0, true, 5));
    EXPECT_EQ(pickup.localScale(), glm::vec3(0.0f));
    g.run(0.5);
    EXPECT_EQ(CoinManager::coin(), 15);
    EXPECT_EQ(g.vibrations(), pulses + 2);
}

TEST(Wallet, ABurstOfOneCoinStartsExactlyOnTheSpotAndABurstOfFiveCreditsAll) {
    ScreensGame g;
    auto& pickup = g.scene.createObject("Pickup");
    g.wallet().startRoutine(g.wallet().pickMoreMoney(&pickup, 1, 4));
    ASSERT_EQ(g.wallet().coinList.size(), 1u);
    EXPECT_LT(glm::length(g.wallet().coinList[0]->find<sl::UIRect>()->anchoredPosition()), 0.5f);
    g.run(0.5);
    EXPECT_EQ(CoinManager::coin(), 4);

    g.wallet().startRoutine(g.wallet().pickMoreMoney(&pickup, 5, 3));
    // Five and not six: the coin of the earlier burst is no longer in the list.
    EXPECT_EQ(g.wallet().coinList.size(), 5u);
    for (const auto& coin : g.wallet().coinList) {
        const glm::vec2 at = coin->find<sl::UIRect>()->anchoredPosition();
        // Coins of a larger burst are scattered up to 100 units from the spot on each axis; the
        // half unit is the same slack as for the single coin.
        EXPECT_LE(std::abs(at.x), 100.5f);
        EXPECT_LE(std::abs(at.y), 100.5f);
    }
    g.run(0.7);
    // The 4 from the first burst plus 5 coins at 3 each.
    EXPECT_EQ(CoinManager::coin(), 19);
    EXPECT_EQ(g.vibrations(), 0u);
}

}  // namespace
