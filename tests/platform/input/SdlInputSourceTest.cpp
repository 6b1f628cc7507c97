// The SDL source: synthetic SDL events in, input events out, in the frame's coordinates.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/input/SdlInputSource.h"

using namespace sl;

namespace {

class SdlInputSourceTest : public ::testing::Test {
  protected:
    // All expected positions are in this 540 by 960 frame. SDL counts y down from the top, the
    // input events count it up from the bottom, so y becomes 960 - y.
    SdlInputSource source{glm::ivec2(540, 960)};

    void SetUp() override {
        // The dummy driver needs no display. SDL reads the variable when video starts, so it must
        // be set before SDL_Init.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Only what the test pushes: no touch made up from the mouse or the other way round.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }

    // Takes what is waiting on SDL's queue. The time is 0 throughout, as none of the expected
    // events depends on it.
    std::vector<InputEvent> poll() {
        std::vector<InputEvent> out;
        source.poll(0, out);
        return out;
    }
    // Motion and button events use different members of the SDL_Event union, so the fields are
    // filled in by type. Window 0 names no window, and the coordinates then count as frame
    // coordinates.
    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 window = 0,
                      Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.windowID = window;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.windowID = window;
            e.button.which = which;
        }
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    }
    static void key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions from 0 to 1 with y down from the top, independent of
    // any window size.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputSourceTest, TheLeftButtonIsThePointerWithTheOriginAtTheBottomLeft) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    mouse(SDL_MOUSEMOTION, 120, 80);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, 140, 960);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, 0, SDL_TOUCH_MOUSEID);  // made up from a touch
    // 960 - 60 = 900 for the press, and y 960, the bottom edge, becomes 0. The right button and
    // the mouse event made from a touch leave no trace; the latter would otherwise double a
    // finger's press.
    EXPECT_EQ(poll(), (std::vector<InputEvent>{InputEvent::pointerDown({100, 900}),
                                               InputEvent::pointerMove({120, 880}),
                                               InputEvent::pointerUp({140, 0})}));
    // The first poll used the events up, so none is delivered twice.
    EXPECT_TRUE(poll().empty());
}

TEST_F(SdlInputSourceTest, WindowCoordinatesAreScaledToTheFrame) {
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 270, 480, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // Creating the window puts window events on the queue; they are cleared so that the click is
    // all that is polled.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    mouse(SDL_MOUSEBUTTONDOWN, 135, 120, SDL_BUTTON_LEFT, SDL_GetWindowID(window));
    // The window is half the frame's size, so both coordinates double before y is flipped: 135
    // becomes 270, and 120 becomes 240, then 960 - 240 = 720.
    EXPECT_EQ(poll(), std::vector<InputEvent>{InputEvent::pointerDown({270, 720})});
    SDL_DestroyWindow(window);
}

TEST_F(SdlInputSourceTest, KeysWithoutRepeatsAndOnlyTheOnesTheGameKnows) {
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_a, 1);  // the operating system's repeat
    // There is no Key for F1, so it yields no event at all.
    key(SDL_KEYDOWN, SDLK_F1);
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_z);
    EXPECT_EQ(poll(),
              (std::vector<InputEvent>{InputEvent::keyDown(Key::A), InputEvent::keyUp(Key::A),
                                       InputEvent::keyDown(Key::Escape), InputEvent::keyDown(Key::Space),
                                       InputEvent::keyDown(Key::Z)}));
}

TEST_F(SdlInputSourceTest, TheFirstFingerIsThePointerUntilItLifts) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger is ignored
    finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    finger(SDL_FINGERUP, 7, 1.0f, 1.0f);
    finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f);  // the next finger down takes over
    // Finger 7 goes down at (0.5 * 540, 960 - 0.25 * 960) = (270, 720). Finger 8 is ignored while
    // 7 is down, even when it lifts, and its new touch at the top left corner becomes (0, 960).
    EXPECT_EQ(poll(), (std::vector<InputEvent>{
                          InputEvent::pointerDown({270, 720}), InputEvent::pointerMove({270, 480}),
                          InputEvent::pointerUp({540, 0}), InputEvent::pointerDown({0, 960})}));
}

TEST_F(SdlInputSourceTest, OtherEventsStayOnTheQueueForTheApplication) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    key(SDL_KEYDOWN, SDLK_d);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    // The key is taken from between two events that are not input; those must stay queued in their
    // order, or the application would miss its quit request.
    EXPECT_EQ(poll(), std::vector<InputEvent>{InputEvent::keyDown(Key::D)});
    SDL_Event left;
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.type, SDL_QUIT);
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.type, SDL_USEREVENT);

    // Events the application already took are handed over with handle().
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_d;
    // True says the source took the event, and the resulting input event waits for the next poll.
    // False leaves the event to the caller.
    EXPECT_TRUE(source.handle(down));
    EXPECT_FALSE(source.handle(quit));
    // Matches what the same event gives when it comes from the queue.
    EXPECT_EQ(poll(), std::vector<InputEvent>{InputEvent::keyDown(Key::D)});
}

}  // namespace
