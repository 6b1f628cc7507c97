// The draw list: order, fills cut from the quads, slicing, tints and premultiplied colours.
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIResources.h"

using namespace sl;
using namespace sl::test;

namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// The absolute value makes the result the same for either winding. It needs the corners in order
// around the quad.
float area(const UIQuad& q) {
    float twice = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = q.corners[i].position, b = q.corners[(i + 1) % 4].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Overlapping quads count twice, so a total equal to the expected area also speaks against pieces
// covering each other.
float totalArea(const std::vector<UIQuad>& quads) {
    float sum = 0;
    for (const UIQuad& q : quads) sum += area(q);
    return sum;
}

class UIDrawListTest : public UIFixture {
  protected:
    std::vector<UIQuad> draw() { return ui.drawList(scene); }

    Image& image(SceneObject& parent, const std::string& name, const RectLayout& layout = {}) {
        return rect(parent, name, layout).add<Image>();
    }
};

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
    Scene scene;
    auto& image = scene.createObject("bar").add<Image>();
    // NAN has a row of its own because every comparison with it is false, so a plain clamp could
    // let it through. It must come out as 0.
    for (auto [in, out] : {std::pair{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}}) {
        image.setFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
    }
}

TEST_F(UIDrawListTest, QuadsComeInDrawOrderCanvasBySortOrderThenHierarchy) {
    SceneObject& back = image(canvas, "Back").owner();
    image(back, "BackChild");
    image(canvas, "Front");
    // Created after the first canvas, yet its sort order of -1 puts its image first in the list.
    SceneObject& lower = scene.createObject("LowerCanvas");
    lower.add<Canvas>().setSortOrder(-1);
    image(lower, "Underneath");
    // An inactive object adds no quad, so "Gone" must not appear in the order.
    image(canvas, "Gone").owner().setOwnActive(false);

    std::vector<std::string> order;
    for (const UIQuad& q : draw()) order.push_back(q.source->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Underneath", "Back", "BackChild", "Front"}));
}

TEST_F(UIDrawListTest, AnImageIsOneQuadOverItsScreenRectangleWithThePremultipliedColour) {
    Image& bar = image(canvas, "Bar", {.sizeDelta = {200, 100}});
    bar.setColor({1.0f, 0.5f, 0.0f, 0.5f});
    const auto quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].atlas, UIAtlas::Sprites);
    // The canvas centre is (540, 960), so a centred 200 x 100 box spans 440..640 and 910..1010.
    // Corner 0 is the bottom left and corner 2 the top right, with y pointing up.
    EXPECT_EQ(quads[0].corners[0].position, glm::vec2(440, 910));
    EXPECT_EQ(quads[0].corners[2].position, glm::vec2(640, 1010));
    // Red, green and blue are multiplied by alpha: (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25,
    // 0), and alpha itself stays 0.5.
    EXPECT_EQ(quads[0].color, glm::vec4(0.5f, 0.25f, 0.0f, 0.5f));
    // No sprite was set, so the image uses the white one and its corners carry that sprite's
    // texture coordinates.
    const SpriteInfo& white = UIResources::shared().sprites().info(SpriteKind::White);
    EXPECT_EQ(quads[0].corners[0].uv, white.uvMin);
    EXPECT_EQ(quads[0].corners[2].uv, white.uvMax);
}

TEST_F(UIDrawListTest, FillsCutTheQuadsAndTheirTextureCoordinates) {
    Image& bar = image(canvas, "Bar", {.sizeDelta = {200, 100}});  // 440..640 x 910..1010
    bar.setSprite(SpriteKind::Circle);
    const SpriteInfo& sprite = UIResources::shared().sprites().info(SpriteKind::Circle);

    bar.setFillMethod(FillMethod::Horizontal);
    bar.setFillAmount(0.25f);
    auto quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    float maxX = 0, maxU = 0;
    // Takes the largest values over all corners, so the check doesn't depend on which corner is on
    // the right.
    for (const UIVertex& v : quads[0].corners) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    // A quarter of the width of 200 is 50, so the cut is at 440 + 50 = 490.
    EXPECT_FLOAT_EQ(maxX, 490);
    // The texture is cut by the same share as the box, so the sprite is cropped and not squeezed
    // into the smaller quad.
    EXPECT_FLOAT_EQ(maxU, sprite.uvMin.x + 0.25f * (sprite.uvMax.x - sprite.uvMin.x));

    bar.setFillMethod(FillMethod::Vertical);
    bar.setFillReversed(true);  // from the top
    bar.setFillAmount(0.5f);
    quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    // The upper half of 910..1010 starts at 960. The small tolerance allows for float rounding.
    for (const UIVertex& v : quads[0].corners) EXPECT_GE(v.position.y, 960 - 1e-3);

    // Radial: angles are stretched to the box, so every eighth of a turn covers an eighth of it,
    // whether it takes one piece or two.
    bar.setFillMethod(FillMethod::Radial);
    // The reversed flag is still set from the vertical case and would turn the radial fill the
    // other way.
    bar.setFillReversed(false);
    for (float amount : {0.0f, 0.125f, 0.25f, 0.375f, 0.625f, 0.875f, 1.0f}) {
        bar.setFillAmount(amount);
        // For example, 0.375 must cover 0.375 * 20000 = 7500, and 0 must cover nothing.
        EXPECT_NEAR(totalArea(draw()), amount * 200 * 100, 1.0) << amount;
    }
    // Clockwise from twelve o'clock: a quarter covers the top-right quarter of the box.
    bar.setFillAmount(0.25f);
    for (const UIQuad& q : draw())
        for (const UIVertex& v : q.corners) {
            EXPECT_GE(v.position.x, 540 - 1e-3);
            EXPECT_GE(v.position.y, 960 - 1e-3);
        }
}

TEST_F(UIDrawListTest, SlicedImagesKeepTheirEdgesAndShrinkThemWhenTooSmall) {
    Image& panel = image(canvas, "Panel", {.sizeDelta = {400, 200}});
    panel.setSprite(SpriteKind::RoundedRect);
    panel.setSliced(true);
    // The left border stands for all four sides here, which the square corner tested below relies
    // on.
    const float edge = UIResources::shared().sprites().info(SpriteKind::RoundedRect).border.x;
    auto quads = draw();
    // Three columns by three rows: four corners, four edges and the centre.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_FLOAT_EQ(area(quads[0]), edge * edge);  // the bottom-left corner keeps its size
    EXPECT_NEAR(totalArea(quads), 400 * 200, 1e-1);

    panel.owner().find<UIRect>()->setSizeDelta({60, 60});  // less than two edges: both shrink to half
    quads = draw();
    // With 60 units for two edges each gets 30, so the middle row and column vanish and only the
    // four 30 x 30 corners are left.
    ASSERT_EQ(quads.size(), 4u) << "the middle pieces have no size left";
    EXPECT_FLOAT_EQ(area(quads[0]), 30 * 30);
}

TEST_F(UIDrawListTest, ButtonsTintTheirImageWhenDisabled) {
    SceneObject& object = rect(canvas, "Buy");
    object.add<Image>().setColor({1, 1, 0, 1});
    Button& button = object.add<Button>();
    button.setInteractable(false);
    // Read from the button instead of written out, so the test holds whatever the default tint is.
    const glm::vec4 t = button.disabledTint;
    // The image's yellow is multiplied by the tint first and then by the resulting alpha, as the
    // draw list holds premultiplied colours. Blue is 0 and stays 0.
    const glm::vec4 expected(glm::vec3(1 * t.r, 1 * t.g, 0) * t.a, t.a);
    EXPECT_EQ(draw().at(0).color, expected);
    EXPECT_EQ(object.find<Image>()->color(), glm::vec4(1, 1, 0, 1)) << "the image keeps its own colour";
}

TEST_F(UIDrawListTest, TextsDrawOneFontQuadPerVisibleGlyphInsideTheirRectangle) {
    auto& text = rect(canvas, "Title", {.sizeDelta = {600, 100}}).add<Text>();
    text.setText("AB C");
    text.setAlignment(HAlign::Left, VAlign::Middle);
    const auto quads = draw();
    // Four characters but three quads: the space takes up width and draws nothing.
    ASSERT_EQ(quads.size(), 3u);
    for (const UIQuad& q : quads) {
        EXPECT_EQ(q.atlas, UIAtlas::Font);
        for (const UIVertex& v : q.corners) {
            EXPECT_GE(v.position.x, 240 - 5);  // left-aligned in 240..840
            // 540 is the middle of the rectangle. Text this short stays in the left half, whereas
            // centred text would cross it.
            EXPECT_LE(v.position.x, 540);
        }
    }
}

}  // namespace
