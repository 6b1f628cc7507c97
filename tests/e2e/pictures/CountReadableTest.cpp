// The crowd's count stays readable after a landing, whatever the crowd's size: every pixel of its
// text shows as it would with nothing else in the picture (no head, marker or stone over it).
#include "GamePicture.h"

#include <string>

#include "crowd/CrowdController.h"
#include "crowd/CrowdRoster.h"
#include "levels/LevelLoader.h"
#include "platform/ui/TextLabel.h"

using namespace pictures;

namespace {

// Two wide stones a jump apart, with the given doors on the jump.
sl::LevelDefinition wideStones(const std::string& doors) {
    return sl::parseLevel(R"({ "name": "WideStones", "crowd": { "jumpRadius": 11 },
        "stones": [ { "at": [0, 0, 0], "radius": 4, "places": 500 }, { "at": [0, 0, 9.5], "radius": 4, "places": 500 } ],
        "doors": [ )" + doors +
                              R"( ],
        "finish": { "at": [0, 0, 20], "radius": 4, "places": 500, "boss": { "hp": 1000 } } })",
                          "wide-stones.json");
}

bool textWhite(const glm::vec3& c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

// The count's text pixels, by themselves and in the game's picture: how many there are, and how
// many of them something else covers.
std::pair<int, int> countPixels(Game& g, const std::string& name) {
    sl::SceneObject& label = g.object("CrowdCount");
    const sl::Box2 box = g.labelBox(label);
    const sl::Picture shown = g.render(name);
    // The same frame with nothing but the count: the rest of the level and the screen UI hidden.
    std::vector<sl::SceneObject*> hidden;
    auto hide = [&](sl::SceneObject& o) {
        if (o.ownActive()) {
            o.setOwnActive(false);
            hidden.push_back(&o);
        }
    };
    sl::SceneObject& level = *label.parent();
    for (std::size_t i = 0; i < level.childCount(); ++i)
        if (&level.child(i) != &label) hide(level.child(i));
    hide(g.object("UIRoot"));
    const sl::Picture alone = g.render(name + "-alone");
    for (sl::SceneObject* o : hidden) o->setOwnActive(true);

    int text = 0, covered = 0;
    for (int y = std::max(0, static_cast<int>(box.min.y));
         y < std::min(alone.height, static_cast<int>(box.max.y)); ++y)
        for (int x = std::max(0, static_cast<int>(box.min.x));
             x < std::min(alone.width, static_cast<int>(box.max.x)); ++x) {
            if (!textWhite(rgb(alone, x, y))) continue;
            ++text;
            covered += textWhite(rgb(shown, x, y)) ? 0 : 1;
        }
    return {text, covered};
}

TEST(CountReadable, AfterALandingAtEveryCrowdSize) {
    struct Case {
        int crowd;
        const char* doors;
        int flying, landed;  // the count through the doors, and once the stone's places are taken
    };
    const std::string times10 = R"({ "at": [0, 1.5, 5], "op": "x", "value": 10, "size": [8, 3] })";
    for (const Case& c : {Case{1, "", 1, 1}, Case{12, "", 12, 12}, Case{10, times10.c_str(), 100, 100},
                          Case{19, R"({ "at": [0, 1.5, 4.5], "op": "x", "value": 10, "size": [8, 3] },
                                      { "at": [0, 1.5, 6.5], "op": "x", "value": 5, "size": [8, 3] })",
                               950, 500}}) {
        SCOPED_TRACE(c.flying);
        auto prefs = std::make_shared<sl::Prefs>();
        prefs->setInt("initPeopleNum", c.crowd);
        Game g(540, 960, wideStones(c.doors), prefs);
        g.play("0.2 tap start\n1.0 aim 0 9.5\n");
        sl::CrowdController& crowd = *g.object("CrowdCtrl").find<sl::CrowdController>();
        const sl::TextLabel& count = *g.object("CrowdCount").find<sl::TextLabel>();
        ASSERT_TRUE(g.until(12, [&] { return count.text() == std::to_string(c.flying); }))
            << "through the doors";
        ASSERT_TRUE(g.until(14, [&] { return g.time() > 1.5 && crowd.state() == sl::CrowdState::Prepare; }))
            << "the crowd never landed";
        // A door's newcomers leave one after another, 0.03 s apart: 950 take half a minute.
        ASSERT_TRUE(g.until(45, [&] {
            return count.text() == std::to_string(c.landed) && crowd.roster() &&
                   crowd.roster()->pruneAndCount() == c.landed;
        }));
        g.until(g.time() + 1.0);  // the count glides to its place
        const auto [pixels, covered] = countPixels(g, "count-" + std::to_string(c.flying));
        EXPECT_GT(pixels, 30) << "the count is drawn";
        EXPECT_EQ(covered, 0) << "of " << pixels << " text pixels";
    }
}

}  // namespace
