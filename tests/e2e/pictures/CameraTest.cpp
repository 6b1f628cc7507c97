// The camera while playing: it follows the crowd sideways onto a side stone without a jump cut,
// keeps the stones ahead in the picture, and the labels of doors left behind do not cover the
// bottom of the screen.
#include "GamePicture.h"

#include "crowd/CrowdRoster.h"
#include "platform/ui/TextLabel.h"
#include "presentation/PassedLabelFade.h"

using namespace pictures;

namespace {

glm::vec3 crowdCentre(Game& g) {
    const auto* roster = g.object("Crowd").find<sl::CrowdRoster>();
    glm::vec3 sum(0.0f);
    int n = 0;
    for (const auto& m : roster->members)
        if (m && m->ownActive()) {
            sum += m->position();
            ++n;
        }
    return n ? sum / static_cast<float>(n) : sum;
}

class OnAFork : public ::testing::TestWithParam<std::tuple<glm::ivec2, float>> {};

TEST_P(OnAFork, TheCameraFollowsTheCrowdSidewaysSmoothlyAndPassedLabelsLeaveTheBottomFree) {
    const auto [size, side] = GetParam();
    // The second level: a door, then a fork of two stones at x = -4 and x = 4, then one stone.
    Game g(size.x, size.y, Game::atLevel(2));
    g.play("0.2 tap start\n0.5 aim 0 7\n+2 aim " + std::to_string(side) + " 14\n");
    g.until(2.5);
    // From the jump onto the side stone until the crowd stands there, the camera glides.
    float widestStep = 0;
    glm::vec3 last = g.camera().owner().position();
    while (g.time() < 6.0) {
        g.run.frame();
        const glm::vec3 now = g.camera().owner().position();
        widestStep = std::max(widestStep, std::abs(now.x - last.x));
        last = now;
    }
    EXPECT_LT(widestStep, 0.3f) << "a jump cut sideways";
    EXPECT_GT(std::abs(last.x), 1.0f) << "the camera stayed in the middle of the way";

    g.render(side < 0 ? "fork-left" : "fork-right");
    const glm::vec3 crowd = g.project(crowdCentre(g));
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    EXPECT_GT(crowd.x, 0.2f * w);
    EXPECT_LT(crowd.x, 0.8f * w);
    EXPECT_GT(crowd.y, 0.0f);
    EXPECT_LT(crowd.y, h);
    // The stone it can reach next, straight on, is in the picture.
    const glm::vec3 next = g.project({0, 0, 21});
    EXPECT_GT(next.x, 0.0f);
    EXPECT_LT(next.x, w);
    EXPECT_LT(next.y, h);

    // Labels of the doors behind the crowd keep out of the bottom third.
    const sl::Box2 bottomThird{{0, 0}, {w, h / 3}};
    int passed = 0;
    std::vector<sl::SceneObject*> labels;
    for (sl::TextLabel* label : g.object("LevelParent").findAllBelow<sl::TextLabel>(false)) {
        // Door labels only: the crowd's own count stands over it.
        if (!label->owner().find<sl::PassedLabelFade>() || label->owner().position().z > crowdCentre(g).z)
            continue;
        ++passed;
        if (label->color().a < 0.05f) continue;
        const sl::Box2 box = g.labelBox(label->owner());
        EXPECT_FALSE(overlap(box, bottomThird)) << label->text() << " at " << describe(box);
    }
    EXPECT_GE(passed, 2) << "the first door and one of the fork";
}

INSTANTIATE_TEST_SUITE_P(Sides, OnAFork,
                         ::testing::Combine(::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2340)),
                                            ::testing::Values(-4.0f, 4.0f)));

}  // namespace
