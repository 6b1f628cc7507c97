// The start view of every level at phone, tall phone, tablet and landscape sizes: nothing the
// player must read is covered by anything else, and all of it is on the screen.
#include "GamePicture.h"

#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLabel.h"
#include "world/Boss.h"
#include "world/Door.h"

using namespace pictures;

namespace {

struct Named {
    std::string name;
    sl::Box2 box;
};

// The boss from its feet to its health bar, as wide as the bar.
sl::Box2 bossBox(Game& g, const sl::SceneObject& boss) {
    const sl::SceneObject& cam = g.camera().owner();
    sl::Box2 out{glm::vec2(1e9f), glm::vec2(-1e9f)};
    // The bar rides over the head, higher for a bigger boss.
    const sl::SceneObject* bar = boss.findChild("HealthBar");
    const float top = (bar ? bar->localPosition().y : 3.05f) + 0.25f;
    for (float up : {0.0f, top})
        for (float side : {-0.9f, 0.9f})
            out = grow(out, glm::vec2(g.project(boss.position() + glm::vec3(0, up, 0) + cam.right() * side)));
    return out;
}

// What the player must read at the start, where it is on the screen.
std::vector<Named> mustRead(Game& g) {
    std::vector<Named> out;
    for (const char* ink : {"HintTitle", "HintSub"}) out.push_back({ink, Game::inkBox(g.object(ink))});
    for (const char* box : {"LevelLabel", "CoinCounter", "SettingBtn", "InitPeopleButton", "IncomeButton"})
        out.push_back({box, Game::screenBox(g.object(box))});
    for (sl::TextLabel* label : g.object("LevelParent").findAllBelow<sl::TextLabel>(false))
        if (!label->text().empty()) out.push_back({"label " + label->text(), g.labelBox(label->owner())});
    // A door's frame: text over its white posts is hard to read.
    for (sl::Door* door : g.object("LevelParent").findAllBelow<sl::Door>(false)) {
        const sl::SceneObject* pane = door->owner().findChild("Pane");
        const glm::vec3 half = pane ? pane->find<sl::MeshRenderer>()->meshScale * 0.5f : glm::vec3(0.0f);
        sl::Box2 box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (float x : {-half.x, half.x})
            for (float y : {-half.y, half.y})
                box = grow(box, glm::vec2(g.project(door->owner().transformPoint({x, y, 0}))));
        out.push_back({"door", box});
    }
    for (sl::Boss* boss : g.object("LevelParent").findAllBelow<sl::Boss>(false))
        out.push_back({"boss", bossBox(g, boss->owner())});
    return out;
}

// Where the hand of the start hint goes along its path.
sl::Box2 handSweep(Game& g) {
    sl::SceneObject& hand = g.object("HandMovePath");
    const sl::Box2 at = Game::screenBox(hand);
    const glm::vec2 tip(hand.position());
    sl::Box2 out{glm::vec2(1e9f), glm::vec2(-1e9f)};
    sl::SceneObject& hint = g.object("FingerTips");
    for (std::size_t i = 0; i < hint.childCount(); ++i) {
        const sl::SceneObject& point = hint.child(i);
        if (point.name().size() != 2 || point.name()[0] != 'p') continue;
        const glm::vec2 p(point.position());
        out = grow(grow(out, at.min - tip + p), at.max - tip + p);
    }
    return out;
}

class StartView : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(StartView, NothingThePlayerMustReadIsCoveredOnAnyLevel) {
    const glm::ivec2 size = GetParam();
    const sl::Box2 screen{{0, 0}, glm::vec2(size)};
    const int levels = static_cast<int>(sl::loadLevels(STONELEAP_LEVELS_DIR).size());
    ASSERT_GE(levels, 30);
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Game g(size.x, size.y, Game::atLevel(level));
        g.until(1.0);
        if (level == 1) g.render("start");
        const std::vector<Named> items = mustRead(g);
        auto inWorld = [](const Named& n) {
            return n.name.rfind("label", 0) == 0 || n.name == "boss" || n.name == "door";
        };
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Named& a = items[i];
            // The far end of a long level may lie beyond the top; the screen's own parts may not.
            if (!inWorld(a)) {
                EXPECT_TRUE(screen.contains(a.box.min) && screen.contains(a.box.max))
                    << a.name << " leaves the screen: " << describe(a.box);
            }
            // World labels and the boss may stand behind one another; the UI must cover none of them.
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Named& b = items[j];
                const bool bothWorld = inWorld(a) && inWorld(b);
                if (bothWorld) continue;
                EXPECT_FALSE(overlap(a.box, b.box))
                    << a.name << " " << describe(a.box) << " and " << b.name << " " << describe(b.box);
            }
        }
        // The hand sweeping its path never covers the hint's own words.
        const sl::Box2 sweep = handSweep(g);
        for (const char* ink : {"HintTitle", "HintSub"})
            EXPECT_FALSE(overlap(sweep, Game::inkBox(g.object(ink))))
                << "the hand " << describe(sweep) << " over " << ink;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartView,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2340),
                                           glm::ivec2(768, 1024), glm::ivec2(960, 540)));

}  // namespace

namespace {

bool inside(const sl::Box2& inner, const sl::Box2& outer) {
    return outer.contains(inner.min) && outer.contains(inner.max);
}

class BigNumbers : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(BigNumbers, StayInsideTheirBoxes) {
    auto prefs = std::make_shared<sl::Prefs>();
    prefs->setInt("TotalMoney", 2147483647);
    prefs->setInt("initPrice", 2147483647);
    prefs->setInt("incomePrice", 856082017);
    Game g(GetParam().x, GetParam().y, prefs);
    g.until(1.0);
    g.render("big-numbers");
    const sl::Box2 counter = Game::screenBox(g.object("CoinCounter"));
    const sl::Box2 count = Game::inkBox(g.object("CoinCount"));
    EXPECT_TRUE(inside(count, counter)) << describe(count) << " in " << describe(counter);
    EXPECT_FALSE(overlap(count, Game::screenBox(g.object("CoinIcon")))) << "the count runs into the coin";
    for (const char* card : {"InitPeopleButton", "IncomeButton"}) {
        sl::SceneObject& button = g.object(card);
        const sl::Box2 price = Game::inkBox(*button.findChild("Price"));
        EXPECT_TRUE(inside(price, Game::screenBox(*button.findChild("Face")->findChild("PriceBar"))))
            << card << " price " << describe(price);
        EXPECT_TRUE(inside(Game::inkBox(*button.findChild("Level")), Game::screenBox(button))) << card;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BigNumbers, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(960, 540)));

}  // namespace

namespace {

// The card's own colour, between its level and its price.
glm::vec3 cardColour(const sl::Picture& p, const sl::Box2& card) {
    const glm::vec2 at = card.center() - glm::vec2(0, 0.15f * card.size().y);
    return rgb(p, static_cast<int>(at.x), static_cast<int>(at.y));
}

TEST(Purchase, BothCardsKeepTheirColoursWhileTheyShrinkAway) {
    auto prefs = std::make_shared<sl::Prefs>();
    prefs->setInt("TotalMoney", 100);
    Game g(540, 960, prefs);
    g.play("0.8 tap initPeople\n");
    g.until(0.75);
    const sl::Picture before = g.render();
    std::vector<glm::vec3> colours;
    for (const char* card : {"InitPeopleButton", "IncomeButton"}) {
        colours.push_back(cardColour(before, Game::screenBox(g.object(card))));
    }
    g.until(0.9);
    const sl::Picture shrinking = g.render("purchase");
    int i = 0;
    for (const char* card : {"InitPeopleButton", "IncomeButton"}) {
        const sl::Box2 box = Game::screenBox(g.object(card));
        ASSERT_GT(box.size().x, 4.0f) << card << " already gone";
        const glm::vec3 now = cardColour(shrinking, box);
        EXPECT_LT(glm::length(now - colours[static_cast<std::size_t>(i++)]), 0.08f)
            << card << " changed its colour";
    }
}

}  // namespace
