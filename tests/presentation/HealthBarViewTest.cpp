// The boss's health bar in the world: its fill shrinks to the left with the image's fill amount
// and is gone once the bar is empty.
#include "presentation/HealthBarView.h"

#include "PresentationFixture.h"

namespace {

TEST(HealthBarViewTest, TheFillShrinksToTheLeftAndIsGoneWhenTheBarIsEmpty) {
    Stage stage;
    SceneObject& bar = stage.scene.createObject("HealthBar");
    auto& image = bar.add<Image>();
    image.setFillMethod(FillMethod::Horizontal);
    SceneObject& fill = bar.createChild("Fill");
    auto& view = bar.add<HealthBarView>();
    view.source = &image;
    view.fill = &fill;

    struct Case {
        float amount;
        bool shown;
        float scale, x;  // of the fill, where it is shown
    };
    const Case cases[] = {
        {1.0f, true, 1.0f, 0.0f},
        {0.25f, true, 0.25f, -0.75f * view.width * 0.5f},
        {0.0f, false, 0, 0},
        {0.5f, true, 0.5f, -0.5f * view.width * 0.5f},  // a bar filled again shows again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        image.setFillAmount(c.amount);
        stage.frames(1);
        EXPECT_EQ(fill.ownActive(), c.shown);
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(fill.localScale().x, c.scale);
        EXPECT_FLOAT_EQ(fill.localPosition().x, c.x);
    }
}

}  // namespace
