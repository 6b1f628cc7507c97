// One real window under a display (CI runs it under Xvfb): SDL must pick the X11 driver rather
// than falling back to offscreen, and a frame must reach the window and read back the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include "../gl/TestScene.h"
#include "platform/core/Scene.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"

using namespace sl;

TEST(Window, OpensOnTheX11DisplayAndShowsAFrame) {
    std::string error;
    auto window = Window::open("stoneleap window test", testscene::kSize, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->driver(), "x11") << "SDL fell back from a real display";
    EXPECT_TRUE(Window::isDisplayDriver(window->driver()));

    Scene scene;
    testscene::build(scene);
    Renderer renderer;
    Picture shown;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(window->pollEvents(nullptr));
        renderer.render(scene, testscene::kSize);
        renderer.present(window->drawableSize());
        shown = renderer.readPresented(window->drawableSize());
        window->swap();
    }
    const Picture frame = renderer.readPixels();
    ASSERT_EQ(frame.width, testscene::kSize.x);
    ASSERT_EQ(shown.width, window->drawableSize().x);
    // What the window shows is the frame, copied: compare where the window is the frame's size.
    if (shown.width == frame.width && shown.height == frame.height) {
        EXPECT_LT(comparePictures(frame, shown).mean, 0.5);
    }
    EXPECT_GT(frame.atFromBottom(frame.width / 2, frame.height - 3).b, 200) << "sky at the top";
}

// The game's sound waits while the window is out of sight; this is how the window tells.
TEST(Window, KnowsWhenItIsOutOfSight) {
    std::string error;
    auto window = Window::open("stoneleap window test", testscene::kSize, error);
    ASSERT_TRUE(window) << error;
    window->pollEvents(nullptr);
    EXPECT_FALSE(window->outOfSight());
    SDL_Window* native = SDL_GL_GetCurrentWindow();
    ASSERT_NE(native, nullptr);
    SDL_HideWindow(native);
    window->pollEvents(nullptr);
    EXPECT_TRUE(window->outOfSight());
    SDL_ShowWindow(native);
    window->pollEvents(nullptr);
    EXPECT_FALSE(window->outOfSight());
}
