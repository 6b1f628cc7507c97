// What each kind of tween writes: at the end of its delay, halfway and at the end.
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace sl;
using namespace sl::testing;

namespace {

// Something with a colour, as a UI image will be.
class Tint : public Component {
  public:
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }

  private:
    glm::vec4 color_{1, 1, 1, 1};
};

// Members are initialised in the order they are declared, so parent has to stand before object,
// which is created under it, and object before tint, which is added to it.
class TweenKinds : public TweenFixture {
  protected:
    // The parent's offset makes world and local coordinates differ: the object is at (1, 2, 3)
    // locally and (11, 2, 3) in the world, so a tween that writes in the wrong space misses its
    // expected values.
    void SetUp() override {
        parent.setPosition({10, 0, 0});
        object.setLocalPosition({1, 2, 3});
    }
    SceneObject& parent = scene.createObject("parent");
    SceneObject& object = scene.createObject("object", &parent);
    Tint& tint = object.add<Tint>();
    // -1 marks "not written yet". The number tween runs from 10 to 20, so it can't produce this
    // value itself.
    float number = -1;
};

// Each case runs for 1.5 s: 0.5 s of delay and 1 s of tween. It is read at 0.5 s, 1 s and 1.5 s,
// which is progress 0, 0.5 and 1.
TEST_F(TweenKinds, ValueAtDelayMidpointAndEnd) {
    struct Case {
        std::string name;
        // A function rather than a finished tween, because the table is built once before the
        // loop. The tween has to be made after the loop has reset the object, and some cases first
        // set a starting pose of their own.
        std::function<Tween()> start;  // over 1 s
        std::function<glm::vec4()> read;
        glm::vec4 atDelay, half, end;
    };
    auto world = [&] { return glm::vec4(object.position(), 0); };
    auto local = [&] { return glm::vec4(object.localPosition(), 0); };
    auto scale = [&] { return glm::vec4(object.localScale(), 0); };
    auto turn = [&] { return orientation(object.localRotation()); };
    auto color = [&] { return tint.color(); };
    auto value = [&] { return glm::vec4(number, 0, 0, 0); };
    auto q = [](float x, float y, float z) { return orientation(quatFromEuler({x, y, z})); };

    // The object stands at local (1, 2, 3) under a parent at (10, 0, 0).
    const std::vector<Case> cases = {
        {"move world",
         [&] {
             // World x goes from 11 to 15, so halfway is 13. Read as a local target, 15 would put
             // the object at world x 25.
             return engine.moveTo(object, {15, 2, 3}, 1);
         },
         world,
         {11, 2, 3, 0},
         {13, 2, 3, 0},
         {15, 2, 3, 0}},
        {"move local",
         [&] {
             return engine.moveTo(object, {5, 2, 3}, 1, Space::Local);
         },
         local,
         {1, 2, 3, 0},
         {3, 2, 3, 0},
         {5, 2, 3, 0}},
        {"move world x",
         [&] { return engine.moveAxisTo(object, Axis::X, 7, 1); },
         world,
         {11, 2, 3, 0},
         {9, 2, 3, 0},
         {7, 2, 3, 0}},
        {"move local z",
         [&] { return engine.moveAxisTo(object, Axis::Z, -1, 1, Space::Local); },
         local,
         {1, 2, 3, 0},
         {1, 2, 1, 0},
         {1, 2, -1, 0}},
        {"scale",
         [&] { return engine.scaleTo(object, 3, 1); },
         scale,
         {1, 1, 1, 0},
         {2, 2, 2, 0},
         {3, 3, 3, 0}},
        {"rotate shortest",
         [&] {
             // Runs after the loop's reset to the identity rotation, so the tween starts from 90
             // degrees.
             object.setLocalEulerAngles({0, 0, 90});
             return engine.rotateTo(object, {0, 0, 0}, 1, Space::Local);
         },
         turn, q(0, 0, 90), q(0, 0, 45), q(0, 0, 0)},
        {"rotate shortest across 180",  // from 170 to -170 is a turn of 20 degrees, not 340
         [&] {
             // The short way from 170 to -170 passes through 180. Interpolating the plain numbers
             // would pass through 0 and face the opposite way at the halfway point.
             object.setLocalEulerAngles({0, 170, 0});
             return engine.rotateTo(object, {0, -170, 0}, 1, Space::Local);
         },
         turn, q(0, 170, 0), q(0, 180, 0), q(0, -170, 0)},
        {"rotate by Euler angles",  // one full turn: halfway it faces backwards
         [&] {
             // The Euler path interpolates the angles themselves, 0 to 360 with 180 halfway. By
             // the shortest path nothing would turn, since 0 and 360 degrees are the same
             // orientation.
             return engine.rotateTo(object, {0, 360, 0}, 1, Space::Local, RotationPath::Euler);
         },
         turn, q(0, 0, 0), q(0, 180, 0), q(0, 0, 0)},
        {"jump",
         [&] {
             // The height of 2 comes on top of the straight line from start to end: halfway x is
             // 13, midway between 11 and 15, and y is 2 + 2 = 4.
             return engine.jumpTo(object, {15, 2, 3}, 2, 1, 1);
         },
         world,
         {11, 2, 3, 0},
         {13, 4, 3, 0},
         {15, 2, 3, 0}},
        {"path",  // 2 units along x, then 2 along y: halfway is the corner
         [&] {
             // The path begins where the object stands, so only the points still to reach are
             // listed. Its length is 2 + 2 = 4, and half of that ends exactly at (3, 2, 3).
             return engine.pathTo(object, {{3, 2, 3}, {3, 4, 3}}, 1, PathShape::Straight, Space::Local);
         },
         local,
         {1, 2, 3, 0},
         {3, 2, 3, 0},
         {3, 4, 3, 0}},
        {"number",
         [&] { return engine.numberTo(10, 20, 1, [this](float v) { number = v; }); },
         value,
         {10, 0, 0, 0},
         {15, 0, 0, 0},
         {20, 0, 0, 0}},
        {"colour",
         [&] {
             // All four channels move, alpha too: green goes from 1 to 0.5 and is 0.75 halfway,
             // while blue starts and ends at 1.
             return engine.colorTo(tint, {0, 0.5f, 1, 0}, 1);
         },
         color,
         {1, 1, 1, 1},
         {0.5f, 0.75f, 1, 0.5f},
         {0, 0.5f, 1, 0}},
        {"alpha",
         [&] {
             // Three different channel values instead of white, so that an alpha tween which also
             // wrote red, green or blue would be noticed.
             tint.setColor({0.2f, 0.3f, 0.4f, 1});
             return engine.alphaTo(tint, 0, 1);
         },
         color,
         {0.2f, 0.3f, 0.4f, 1},
         {0.2f, 0.3f, 0.4f, 0.5f},
         {0.2f, 0.3f, 0.4f, 0}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object, tint and number, so everything a case may have changed is
        // put back before the next one starts.
        object.setLocalPosition({1, 2, 3});
        object.setLocalRotation(glm::quat(1, 0, 0, 0));
        object.setLocalScale(glm::vec3(1));
        tint.setColor({1, 1, 1, 1});
        number = -1;

        // Delay and ease are set on the new handle before any frame runs. With linear easing half
        // the time is half the value, which the expected midpoints rely on.
        Tween tween = c.start().delay(0.5f).ease(EaseKind::Linear);
        // Only half of the delay has passed here, so the setter must not have been called yet.
        run(0.25);
        if (c.name == "number") {
            EXPECT_EQ(number, -1) << "written during its delay";
        }
        run(0.25);
        // The start value is written in the frame that ends the delay: number is now 10 and no
        // longer -1.
        EXPECT_TRUE(near(c.read(), c.atDelay));
        run(0.5);
        EXPECT_TRUE(near(c.read(), c.half));
        EXPECT_TRUE(tween.playing());
        run(0.5);
        EXPECT_TRUE(near(c.read(), c.end));
        // A finished tween is dropped by the engine and its handle goes dead. The count of 0 also
        // means that the next case starts with an empty engine.
        EXPECT_FALSE(tween.alive());
        EXPECT_EQ(engine.tweenCount(), 0u);
    }
}

TEST_F(TweenKinds, JumpHopsFollowTheEasedProgress) {
    struct Case {
        int hops;
        Ease ease;
        float at;
        glm::vec3 expected;
    };
    // From (0, 1, 0) to (6, 1, 0), 2 high, over 1 s.
    const Case cases[] = {
        {1, EaseKind::Linear, 0.5f, {3, 3, 0}},  // the peak
        {1, EaseKind::Linear, 0.25f, {1.5f, 2.5f, 0}},
        {2, EaseKind::Linear, 0.25f, {1.5f, 3, 0}},    // first of two peaks
        {2, EaseKind::Linear, 0.5f, {3, 1, 0}},        // touching down between the hops
        {1, EaseKind::InQuad, 0.5f, {1.5f, 2.5f, 0}},  // the ease shapes the whole jump, arc included
        {1, EaseKind::Linear, 1.0f, {6, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hops << " hops at " << c.at);
        // Cases that stop at 0.25 or 0.5 leave their jump unfinished, and it would go on moving
        // the object during the next case.
        engine.killAll();
        object.setParent(nullptr, false);
        object.setPosition({0, 1, 0});
        // With eased progress p in a hop, the arc adds 2 * 4p(1 - p). At p = 0.25 that is 1.5, so
        // y = 2.5. InQuad turns time 0.5 into p = 0.25, which gives the same point as the linear
        // case at 0.25.
        engine.jumpTo(object, {6, 1, 0}, 2, c.hops, 1).ease(c.ease);
        // Steps of 1/64 s are exact in binary, so 0.25, 0.5 and 1 each fall on a frame without
        // rounding.
        run(c.at, 1.0 / 64);
        EXPECT_TRUE(near(object.position(), c.expected));
    }
}

TEST_F(TweenKinds, PunchesSwingAndComeToRestWhereTheyStarted) {
    object.setLocalScale({1, 1, 1});
    // The punches start from a turned object away from the origin, so coming to rest means
    // returning to the start and not to zero.
    object.setLocalEulerAngles({0, 30, 0});
    Tween scale = engine.punchScale(object, {-0.1f, 0.2f, 1}, 1, 4, 1).ease(EaseKind::Linear);
    Tween move = engine.punchMove(object, {0, 10, 0}, 1, 4, 0).ease(EaseKind::Linear);
    Tween turn = engine.punchRotate(object, {0, 20, 0}, 1, 2, 1).ease(EaseKind::Linear);
    float highest = 0, lowest = 0, lowestScale = 1;
    // 64 frames of 1/64 s make up the full second. The extremes lie between start and end, so they
    // are gathered after each frame.
    for (int i = 0; i < 64; ++i) {
        scene.frame(1.0 / 64);
        // The object starts at local y = 2, so subtracting 2 leaves the offset made by the punch.
        highest = std::max(highest, object.localPosition().y - 2);
        lowest = std::min(lowest, object.localPosition().y - 2);
        lowestScale = std::min(lowestScale, object.localScale().y);
    }
    EXPECT_GT(highest, 8.0f);          // the first swing nearly reaches the full punch
    EXPECT_GE(lowest, -1e-4f);         // elasticity 0: never past the start
    // The punch on y is +0.2, so a scale under 0.9 means a swing past the start by more than half
    // the punch.
    EXPECT_LT(lowestScale, 1 - 0.1f);  // elasticity 1: swings back past it
    EXPECT_TRUE(near(object.localScale(), {1, 1, 1}));
    EXPECT_TRUE(near(object.localPosition(), {1, 2, 3}));
    EXPECT_TRUE(near(orientation(object.localRotation()), orientation(quatFromEuler({0, 30, 0}))));
    EXPECT_FALSE(scale.alive() || move.alive() || turn.alive());
}

TEST_F(TweenKinds, PathsRunAtConstantSpeedAndSmoothPathsPassThroughTheirPoints) {
    object.setParent(nullptr, false);
    object.setPosition({0, 0, 0});
    // Legs of 1 and 3 units: a quarter of the time covers the first leg.
    engine.pathTo(object, {{1, 0, 0}, {1, 3, 0}}, 1).ease(EaseKind::Linear);
    // A quarter of the total length 4 is 1, the end of the first leg. If each leg took equal time,
    // the object would only be at x = 0.5.
    run(0.25, 1.0 / 64);
    EXPECT_TRUE(near(object.position(), {1, 0, 0}));
    run(0.75, 1.0 / 64);
    EXPECT_TRUE(near(object.position(), {1, 3, 0}));

    object.setPosition({0, 0, 0});
    engine.pathTo(object, {{2, 2, 0}, {4, 0, 0}}, 1, PathShape::Smooth).ease(EaseKind::Linear);
    float closest = 1e9f;
    for (int i = 0; i < 64; ++i) {
        scene.frame(1.0 / 64);
        // A frame need not land exactly on the middle point, so the smallest distance over the run
        // is tested against a tolerance of 0.1.
        closest = std::min(closest, glm::length(object.position() - glm::vec3(2, 2, 0)));
    }
    EXPECT_LT(closest, 0.1f);
    EXPECT_TRUE(near(object.position(), {4, 0, 0}));
}

TEST_F(TweenKinds, SnappingWritesWholeNumbers) {
    // Locally x goes from 1 to 4, so a quarter of the way is 1 + 0.75 = 1.75, which rounds to 2. y
    // and z are whole already and stay as they are.
    engine.moveTo(object, {4, 2, 3}, 1, Space::Local).ease(EaseKind::Linear).snapping();
    run(0.25, 1.0 / 8);  // x = 1.75 unsnapped
    EXPECT_TRUE(near(object.localPosition(), {2, 2, 3}));
}

}  // namespace
