// The GL renderer offscreen: a fixed scene against a reference picture, and single pixels that
// show the picture is upright, fogged towards the horizon, with its UI and text drawn over the 3D.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "TestScene.h"
#include "platform/core/Scene.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Png.h"
#include "platform/render/gl/Renderer.h"

using namespace sl;

namespace {

const std::string kReference = std::string(STONELEAP_RENDER_TEST_DIR) + "/reference/test_scene.png";

// One GL context for the whole program: making one costs more than a frame.
OffscreenGl& context() {
    static std::unique_ptr<OffscreenGl> gl = [] {
        std::string error;
        auto c = OffscreenGl::create(error);
        if (!c) throw std::runtime_error(error);
        return c;
    }();
    return *gl;
}

Picture renderTestScene() {
    context();
    Scene scene;
    testscene::build(scene);
    Renderer renderer;
    renderer.render(scene, testscene::kSize);
    return renderer.readPixels();
}

glm::vec3 rgb(const Picture& p, int x, int yFromBottom) {
    return glm::vec3(p.atFromBottom(x, yFromBottom)) / 255.0f;
}

float distance(glm::vec3 a, glm::vec4 b) {
    return glm::length(a - glm::vec3(b));
}

}  // namespace

TEST(Render, TheTestSceneMatchesItsReferencePicture) {
    const Picture shot = renderTestScene();
    const std::string out = std::string(STONELEAP_RENDER_TEST_OUT) + "/test_scene.png";
    ASSERT_TRUE(writePng(shot, out));
    if (const char* update = std::getenv("STONELEAP_UPDATE_REFERENCE"); update && *update == '1') {
        ASSERT_TRUE(writePng(shot, kReference));
        GTEST_SKIP() << "reference picture rewritten: " << kReference;
    }
    const Picture reference = readPng(kReference);
    ASSERT_FALSE(reference.empty()) << "no reference picture at " << kReference;
    const PictureDifference d = comparePictures(shot, reference);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LT(d.mean, 1.5) << "see " << out;
    EXPECT_LT(d.pixelsOff, static_cast<std::size_t>(shot.width * shot.height / 200)) << "see " << out;
}

TEST(Render, FixedPixelsShowAnUprightFoggedSceneWithTheUiOnTop) {
    const Picture p = renderTestScene();
    const int w = p.width, h = p.height;

    // Upright: the top is sky (bright and blue-white), the bottom is water (blue-green, darker).
    const glm::vec3 sky = rgb(p, w / 2, h - 3), water = rgb(p, 6, 8);
    EXPECT_GT(sky.b, 0.8f) << "sky at the top";
    EXPECT_GT(sky.r + sky.g + sky.b, water.r + water.g + water.b) << "the sky is brighter than the water";
    EXPECT_GT(water.b, water.r + 0.1f) << "water at the bottom";
    EXPECT_GT(water.g, water.r + 0.1f) << "and blue-green";

    // Fog: towards the horizon (just below the panel) the water has turned into the fog colour;
    // near the camera it keeps its own.
    const glm::vec3 farWater = rgb(p, 6, static_cast<int>(testscene::kPanelMin.y) - 5),
                    nearWater = rgb(p, 6, 30);
    EXPECT_LT(distance(farWater, testscene::kFogColor), 0.12f);
    EXPECT_GT(distance(nearWater, testscene::kFogColor), 0.35f);

    // The UI panel is drawn over the 3D view, in its own colour, at its place.
    const glm::vec3 panel = rgb(p, 30, 410);
    EXPECT_LT(distance(panel, testscene::kPanelColor), 0.05f);
    // Text: the title's yellow shows inside the panel.
    int yellow = 0;
    for (int y = static_cast<int>(testscene::kPanelMin.y); y < testscene::kPanelMax.y; ++y)
        for (int x = static_cast<int>(testscene::kPanelMin.x); x < testscene::kPanelMax.x; ++x) {
            const glm::vec3 c = rgb(p, x, y);
            if (c.r > 0.8f && c.g > 0.6f && c.b < 0.4f) ++yellow;
        }
    EXPECT_GT(yellow, 150) << "the title's glyphs";

    // The crowd on the first stone is blue, the enemy on the second red.
    int blue = 0, red = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec3 c = rgb(p, x, y);
            if (c.b > 0.55f && c.r < 0.25f && c.g < 0.55f) ++blue;
            if (c.r > 0.55f && c.g < 0.25f && c.b < 0.25f) ++red;
        }
    EXPECT_GT(blue, 200);
    EXPECT_GT(red, 20);
}

TEST(Render, AnOpenGlEsContextDrawsTheSamePicture) {
    // The phone's API: the same shaders under the GLSL ES 3.00 version line, in a real ES 3.0
    // context, must build and draw what desktop GL draws.
    const Picture desktop = renderTestScene();
    std::string error;
    std::unique_ptr<OffscreenGl> es = OffscreenGl::create(error, true);
    ASSERT_TRUE(es) << error;
    Picture onEs;
    {
        Scene scene;
        testscene::build(scene);
        Renderer renderer;
        EXPECT_NE(renderer.description().find("OpenGL ES"), std::string::npos) << renderer.description();
        renderer.render(scene, testscene::kSize);
        onEs = renderer.readPixels();
    }
    es.reset();
    context().makeCurrent();
    EXPECT_LT(comparePictures(desktop, onEs).mean, 1.0);
}
