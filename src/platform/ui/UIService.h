// The screen UI's service: it lays the UI out for the screen at the start of every frame, reads the
// input service's pointer, keeps the pressed look of buttons and dispatches clicks, and tells
// whether the pointer is over the UI. Add it after the input service: it reads that frame's
// snapshot, so click handlers run before the physics steps and frame hooks of the same frame.
//
// A click is a press and a release over the same button: the press lands on a button that takes
// clicks, the release happens with that same button topmost under the pointer, and it is still
// active and interactable then. Moving off the button in between drops the pressed look (and
// brings it back on return); releasing elsewhere clicks nothing. A press and its release in one
// frame (a scripted tap) is a click too.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Service.h"
#include "platform/ui/Box2.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIHitTest.h"

namespace sl {

class Button;
class SceneObject;

class UIService : public Service {
  public:
    explicit UIService(glm::ivec2 screenSize = {540, 960}) : screenSize_(screenSize) {}

    // The size of the frame the UI is drawn into, in pixels; the pointer's positions are in it.
    glm::ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

    // Whether the pointer is over a pointer target now (as of this frame's start).
    bool pointerOverUI() const { return pointerOverUI_; }
    // Whether the latest press (this frame's, or the one still held) landed on a pointer target:
    // such a press is the UI's, so the game must not aim with it. With UI compatibility off, the
    // game's gestures start over UI elements too and this is always false (buttons still work).
    bool pressOverUI() const { return uiCompatibility_ && pressOverUI_; }
    // Whether gestures keep off UI elements (on at the start).
    bool uiCompatibility() const { return uiCompatibility_; }
    void setUICompatibility(bool on) { uiCompatibility_ = on; }
    // The button the pointer holds down, if any.
    Button* pressedButton() const { return pressed_.get(); }

    // Where an element is on screen (pixels, origin bottom left), laid out for this screen first.
    // A scripted tap on an element presses at its centre.
    glm::vec2 screenCenter(Scene& scene, const SceneObject& element) const;
    Box2 screenBox(Scene& scene, const SceneObject& element) const;
    UIHit hitTest(Scene& scene, glm::vec2 screenPoint) const;
    std::vector<UIQuad> drawList(Scene& scene) const { return buildUIDrawList(scene, screenSize_); }

    void frameStart(Scene& scene) override;

  private:
    void press(Scene& scene, glm::vec2 at);
    void release(Scene& scene, glm::vec2 at, std::vector<Ref<Button>>& clicks);

    glm::ivec2 screenSize_;
    bool pointerOverUI_ = false;
    bool pressOverUI_ = false;
    bool uiCompatibility_ = true;
    Ref<Button> pressed_;
};

}  // namespace sl
