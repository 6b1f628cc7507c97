// First-time hints in whole-game runs: the first level that brings a hazard shows its card on the
// start screen, the card goes a few seconds into play and is kept as seen in the save, and it
// never shows again; several new hazards stack their cards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Script.h"
#include "content/LevelBuilder.h"
#include "framework/NameCode.h"
#include "levels/LevelCheck.h"
#include "platform/ui/UIRect.h"
#include "screens/HazardCard.h"
#include "screens/HazardHints.h"

using namespace sl;

namespace {

struct Game {
    GameRun run;
    explicit Game(std::shared_ptr<Prefs> prefs) : run(settings(std::move(prefs))) {}
    static GameRunSettings settings(std::shared_ptr<Prefs> prefs) {
        GameRunSettings s;
        s.prefs = std::move(prefs);
        for (const LevelDefinition& def : loadLevels(STONELEAP_LEVELS_DIR))
            s.levels.push_back(buildLevelTemplate(def));
        return s;
    }
    // The cards up now (popped in at least half way), by name, with their height on the screen.
    std::map<std::string, float> cardsShown() {
        std::map<std::string, float> out;
        for (const HazardCard* card : run.scene().findAll<HazardCard>())
            if (card->owner().localScale().x > 0.5f)
                out[card->owner().name()] = card->owner().find<UIRect>()->anchoredPosition().y;
        return out;
    }
};

std::shared_ptr<Prefs> atLevel(int level, std::map<std::string, int> more = {}) {
    auto prefs = std::make_shared<Prefs>();
    prefs->setInt(NameCode::LevelNum, level);
    prefs->setInt(NameCode::initPeopleNum, 8);
    for (const auto& [key, value] : more) prefs->setInt(key, value);
    return prefs;
}

}  // namespace

TEST(HazardHints, TheFirstLevelWithFoesShowsTheirCardUntilPlayIsUnderWayThenNeverAgain) {
    auto prefs = atLevel(3);
    {
        Game g(prefs);
        g.run.playScript(parseScript("2 tap start\n", "hints.txt"), "hints.txt");
        g.run.runUntil(1.5);
        EXPECT_EQ(g.cardsShown().size(), 1u);
        EXPECT_TRUE(g.cardsShown().contains(NameCode::EnemiesHint));
        EXPECT_FALSE(prefs->hasKey(NameCode::EnemiesHint)) << "not seen yet: the level has not started";
        // "GameStart" comes 0.1 s after the tap.
        g.run.runUntil(2.1 + HazardHints::kShownIntoPlay - 0.1);
        EXPECT_TRUE(g.cardsShown().contains(NameCode::EnemiesHint)) << "still up into play";
        g.run.runUntil(2.1 + HazardHints::kShownIntoPlay + HazardCard::kShrinkSeconds + 0.1);
        EXPECT_TRUE(g.cardsShown().empty());
        EXPECT_EQ(g.run.report()["prefs"][NameCode::EnemiesHint], 1);
    }
    // The next start, the same level: no card.
    Game again(prefs);
    again.run.runUntil(1.5);
    EXPECT_TRUE(again.cardsShown().empty());
}

TEST(HazardHints, ALevelWithSeveralNewHazardsStacksTheirCardsAndOnlyTheNewOnes) {
    struct Case {
        std::map<std::string, int> saved;
        std::vector<std::string> shown;
    };
    // Level 6 brings recruits and archers (its foes are all archers).
    const Case cases[] = {
        {{}, {NameCode::RecruitsHint, NameCode::ArchersHint}},
        {{{NameCode::RecruitsHint, 1}}, {NameCode::ArchersHint}},
        // A hand-edited value out of range reads as seen (the save's rules clamp it to 1).
        {{{NameCode::RecruitsHint, 1}, {NameCode::ArchersHint, 7}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.size());
        Game g(atLevel(6, c.saved));
        g.run.runUntil(1.5);
        const auto shown = g.cardsShown();
        ASSERT_EQ(shown.size(), c.shown.size());
        float above = 1e9f;
        for (const std::string& name : c.shown) {
            ASSERT_TRUE(shown.contains(name)) << name;
            EXPECT_LT(shown.at(name), above) << name << " below the one before";
            above = shown.at(name);
        }
    }
}

TEST(HazardHints, TheFirstLevelBringsNoneAndWritesNoKey) {
    Game g(atLevel(1));
    g.run.playScript(parseScript("1 tap start\n", "hints.txt"), "hints.txt");
    g.run.runUntil(7);
    EXPECT_TRUE(g.cardsShown().empty());
    for (const std::string& key : {NameCode::EnemiesHint, NameCode::RecruitsHint, NameCode::SlidingDoorsHint,
                                   NameCode::ArchersHint, NameCode::LiftsHint, NameCode::SwingsHint})
        EXPECT_FALSE(g.run.report()["prefs"].contains(key)) << key;
}
