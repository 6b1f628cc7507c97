// The looks of the levels: each block of five levels has its own water and sky, the boss dresses
// for its level and grows with its hit points, and the progress bar fills as the crowd goes.
#include "GamePicture.h"

#include "content/BossDress.h"
#include "platform/ui/Image.h"
#include "world/Boss.h"

using namespace pictures;

namespace {

// The mean colour of a region of the picture, pixels from the bottom left.
glm::vec3 meanColour(const sl::Picture& p, int x0, int y0, int x1, int y1) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += rgb(p, x, y);
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

struct Look {
    int level;
    glm::vec3 sky, water;
};

TEST(Themes, EachBlockOfFiveLevelsHasItsOwnWaterAndSky) {
    std::vector<Look> looks;
    for (int level : {1, 6, 11, 16, 21, 26}) {
        Game g(540, 960, Game::atLevel(level));
        g.until(1.0);
        const sl::Picture p = g.render("theme-" + std::to_string(level));
        // The sky: the top rows, above the top bar's elements. The water: the screen's two side
        // strips halfway up, beside the stones.
        const glm::vec3 sky = meanColour(p, 0, 950, 540, 960);
        const glm::vec3 water = (meanColour(p, 0, 380, 40, 520) + meanColour(p, 500, 380, 540, 520)) * 0.5f;
        looks.push_back({level, sky, water});
    }
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            const Look &a = looks[i], &b = looks[j];
            EXPECT_GT(glm::length(a.sky - b.sky), 0.08f)
                << "the skies of levels " << a.level << " and " << b.level;
            EXPECT_GT(glm::length(a.water - b.water), 0.08f)
                << "the water of levels " << a.level << " and " << b.level;
        }
}

// The boss of every level: dressed by its level, bigger the more hit points it has.
TEST(Themes, TheBossGrowsWithItsHitPoints) {
    float smallest = 1e9f, largest = 0;
    float smallestHp = 0, largestHp = 0;
    for (int level : {1, 5, 12}) {
        Game g(540, 960, Game::atLevel(level));
        g.until(0.5);
        sl::Boss* boss = g.object("LevelParent").findBelow<sl::Boss>();
        ASSERT_NE(boss, nullptr) << "level " << level;
        const float scale = boss->owner().findChild("Model")->localScale().x;
        EXPECT_FLOAT_EQ(scale, sl::bossScaleFor(boss->hp)) << "level " << level;
        if (scale < smallest) smallest = scale, smallestHp = boss->hp;
        if (scale > largest) largest = scale, largestHp = boss->hp;
        // The bar rides over the head, whatever the size.
        EXPECT_GT(boss->owner().findChild("HealthBar")->localPosition().y, 1.12f * scale);
    }
    EXPECT_LT(smallestHp, largestHp);
    EXPECT_GT(largest - smallest, 0.3f);
    EXPECT_LT(sl::bossScaleFor(10), sl::bossScaleFor(1000));
    EXPECT_LE(sl::bossScaleFor(1e9f), 4.2f);
}

// Empty at the start, full once the crowd stands on the finish; a row at a time in between.
TEST(Themes, TheProgressBarFillsRowByRow) {
    Game g(540, 960, Game::atLevel(1));
    g.play("0.2 tap start\n0.5 aim 0 7\n+2 aim 1.5 14\n+2 aim -1 21\n+2 aim 0 29.5\n");
    const sl::Image& fill = *g.object("ProgressFill").find<sl::Image>();
    g.until(0.4);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.0f);
    g.until(2.4);
    // Level 1 has three stones after the first and the finish: a quarter after the first jump.
    EXPECT_NEAR(fill.fillAmount(), 0.25f, 1e-3f);
    ASSERT_TRUE(g.until(25, [&] { return g.run.eventCount("Win") > 0; }));
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
    g.render("progress-won");
}

}  // namespace
