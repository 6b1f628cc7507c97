// The game's own constant-speed drivers: straight runs that snap to their target, take-overs,
// completion actions, and the Euler and colour particulars.
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "platform/ui/Canvas.h"
#include "presentation/TweenDriverCalls.h"

using namespace sl;

namespace {

using X = TweenDriverCalls;

// Every test gets its own stage, whose frames of 1/60 s drive the runs. The number passed last to
// the calls below is a duration in seconds; the driver derives its constant speed from it and the
// distance.
class DriverTest : public ::testing::Test {
  protected:
    sl::SceneObject& object(const char* name = "Thing") { return stage.scene.createObject(name); }
    Stage stage;
};

TEST_F(DriverTest, ScaleGrowsLinearlyAndSnapsInTheFrameItsTimeIsUsedUp) {
    auto& coin = object();
    int completed = 0;
    X::scaleAtSpeed(coin, glm::vec3(1.8f), 0.3f).onComplete([&] { ++completed; });
    // 0.3 s are 18 frames and the scale grows by 0.8 / 18 in each. The loop stops one frame short
    // of the end.
    for (int f = 1; f <= 17; ++f) {
        stage.frames(1);
        EXPECT_NEAR(coin.localScale().x, 1 + 0.8f * f / 18, 1e-4f) << "frame " << f;
    }
    EXPECT_EQ(completed, 0);
    stage.frames(1);
    // Compared exactly: the last frame writes the target itself, not a sum of steps with its
    // rounding error.
    EXPECT_EQ(coin.localScale(), glm::vec3(1.8f));
    EXPECT_EQ(completed, 1);
    stage.frames(5);
    // Further frames do not run the completion action again.
    EXPECT_EQ(completed, 1);
}

TEST_F(DriverTest, ASecondStartTakesTheDriverOver) {
    auto& coin = object();
    bool first = false, second = false;
    X::scaleAtSpeed(coin, glm::vec3(3), 0.2f).onComplete([&] { first = true; });
    stage.frames(3);
    X::scaleAtSpeed(coin, glm::vec3(0.5f), 0.5f).onComplete([&] { second = true; });
    // The second call reuses the driver already on the object. One component means one writer of
    // the scale, and the replaced run's action is dropped without being called.
    EXPECT_EQ(coin.componentCount(), 1u);
    stage.run(0.5);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(coin.localScale(), glm::vec3(0.5f));
}

TEST_F(DriverTest, ARunReadsTheValueAgainEveryFrame) {
    auto& thing = object();
    X::moveAtSpeed(thing, {6, 0, 0}, 1.0f);
    stage.run(0.5);
    thing.setPosition(thing.position() + glm::vec3(0, 1, 0));  // someone else nudges it
    stage.run(0.25);
    // Steps are added to the current position, so the nudge in y survives: 6 × 0.75 = 4.5 in x,
    // with y still 1.
    expectNear(thing.position(), {4.5f, 1, 0}, 1e-3f);
    stage.run(0.25);
    // The final snap writes the whole target, which removes the nudge.
    expectNear(thing.position(), {6, 0, 0});
}

TEST_F(DriverTest, LocalAndWorldMovesUnderAMovedParent) {
    auto& parent = object("Parent");
    parent.setPosition({10, 0, 0});
    auto& a = parent.createChild("A");
    auto& b = parent.createChild("B");
    X::moveAtSpeed(a, {1, 2, 3}, 0.5f);
    X::localMoveAtSpeed(b, {1, 2, 3}, 0.5f);
    stage.run(0.5);
    // The parent stands at x = 10, so A ends at a local x of -9, while B ends at a world x of 11.
    expectNear(a.position(), {1, 2, 3});
    expectNear(b.localPosition(), {1, 2, 3});
}

TEST_F(DriverTest, FadeKeepsTheColourAndRunsTheAlphaDownToZero) {
    auto& object_ = object();
    auto& image = object_.add<sl::Image>();
    bool done = false;
    X::fadeAtSpeed(image, 0, 0.3f).onComplete([&] { done = true; });
    stage.run(0.15);
    EXPECT_NEAR(image.color().a, 0.5f, 1e-3f);
    // The fade changes alpha alone; red, green and blue keep the white they began with.
    EXPECT_EQ(glm::vec3(image.color()), glm::vec3(1.0f));
    stage.run(0.15);
    EXPECT_EQ(image.color(), glm::vec4(1, 1, 1, 0));
    EXPECT_TRUE(done);
}

TEST_F(DriverTest, ColourRunOverwritesAColourSetDuringIt) {
    auto& object_ = object();
    auto& image = object_.add<sl::Image>();
    image.setColor({0, 0, 0, 1});
    X::colorAtSpeed(image, {1, 0, 0, 1}, 1.0f);
    stage.run(0.5);
    image.setColor({0, 0, 1, 1});
    stage.frames(1);
    // Unlike a move, a colour run continues from its own value. The next frame writes a red of 0.5
    // + 1/60 and the blue set from outside is gone.
    EXPECT_NEAR(image.color().r, 0.5f + 1.0f / 60, 1e-3f);
    EXPECT_EQ(image.color().b, 0.0f);
}

TEST_F(DriverTest, ColourWithoutAnImageFails) {
    auto& plain = object();
    // The driver can be added to an object without an image; the error comes when the run is
    // started.
    EXPECT_THROW(X::driverOf<ColorTweenDriver>(plain).doFade(0, 1), std::logic_error);
}

TEST_F(DriverTest, AnchorXMovesOnlyXAtConstantSpeed) {
    auto& canvas = object("Canvas");
    canvas.add<sl::Canvas>();
    auto& element = canvas.createChild("Element");
    auto& rect = element.add<sl::UIRect>();
    rect.setAnchoredPosition({20, 50});
    X::anchorMoveXAtSpeed(rect, 100, 1.0f);
    stage.run(0.5);
    // From 20 to 100 in 1 s is 80 units per second, so x is 20 + 40 = 60 at half time.
    EXPECT_NEAR(rect.anchoredPosition().x, 60, 1e-2f);
    EXPECT_NEAR(rect.anchoredPosition().y, 50, 1e-4f);
    stage.run(0.5);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100, 50));
}

TEST_F(DriverTest, EulerRunsThePlainNumbersTheLongWayRound) {
    auto& thing = object();
    thing.setEulerAngles({0, 350, 0});
    X::eulerYAtSpeed(thing, 10, 1.0f);
    stage.run(0.25);
    // The run goes from 350 down to 10, 340 degrees, and not the short 20 degrees up through 360:
    // 350 - 340 × 0.25 = 265. wrap360 is needed because the same rotation may be read back as -95.
    EXPECT_NEAR(RotationTweenDriver::wrap360(thing.eulerAngles().y), 265, 0.1f);
    stage.run(0.25);
    EXPECT_NEAR(RotationTweenDriver::wrap360(thing.eulerAngles().y), 180, 0.1f);
    stage.run(0.5);
    EXPECT_NEAR(thing.eulerAngles().y, 10, 1e-3f);
    EXPECT_NEAR(thing.eulerAngles().x, 0, 1e-3f);
}

TEST_F(DriverTest, LocalEulerOfAChildChangesOnlyItsOwnZ) {
    auto& parent = object("Parent");
    parent.setEulerAngles({0, 45, 30});
    auto& child = parent.createChild("Child");
    child.setLocalEulerAngles({10, 20, 0});
    X::localEulerZAtSpeed(child, 60, 0.5f);
    stage.run(0.5);
    // Read in local space: z has run from 0 to 60, x and y are as set, and the parent's tilt has
    // no influence.
    expectNear(child.localEulerAngles(), {10, 20, 60}, 1e-3f);
    expectNear(parent.eulerAngles(), {0, 45, 30}, 1e-3f);
}

TEST_F(DriverTest, RunOfNoLengthStaysIdleAndStopsTheRunBefore) {
    for (float duration : {0.0f, -1.0f}) {
        auto& thing = object();
        int done = 0;
        X::scaleAtSpeed(thing, glm::vec3(3), 1.0f).onComplete([&] { ++done; });
        stage.run(0.5);
        const glm::vec3 halfway = thing.localScale();
        X::scaleAtSpeed(thing, glm::vec3(2), duration).onComplete([&] { ++done; });
        stage.run(1.0);
        // A duration of zero or less does not jump to the target. It stops the earlier run where
        // it was, and neither completion action is called.
        EXPECT_EQ(thing.localScale(), halfway) << duration;
        EXPECT_EQ(done, 0);
    }
}

TEST_F(DriverTest, RunPausesWhileItsObjectIsInactive) {
    auto& thing = object();
    X::moveAtSpeed(thing, {4, 0, 0}, 1.0f);
    stage.run(0.5);
    thing.setOwnActive(false);
    stage.run(1.0);
    // The second spent inactive does not count: the object waits at 2 of 4 units, and the
    // remaining half second finishes the run after it is active again.
    EXPECT_NEAR(thing.position().x, 2, 1e-3f);
    thing.setOwnActive(true);
    stage.run(0.5);
    expectNear(thing.position(), {4, 0, 0});
}

}  // namespace
