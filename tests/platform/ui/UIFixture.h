// A scene with the input and UI services and one canvas, plus a quick way to add rectangles.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIService.h"

namespace sl::test {

// The defaults give a 100 x 100 box centred on its parent. Tests name just the fields they change,
// and designated initialisers must follow the order declared here.
struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 position{0.0f};
};

class UIFixture : public ::testing::Test {
  protected:
    // The order of these members matters: the services and the canvas are made through scene, and
    // the references point to what it holds.
    Scene scene;
    Input& input = scene.addService<Input>();
    // Positions in the tests rest on this screen size, which puts the canvas centre at (540, 960).
    UIService& ui = scene.addService<UIService>(glm::ivec2(1080, 1920));
    SceneObject& canvas = makeCanvas();

    SceneObject& makeCanvas() {
        SceneObject& object = scene.createObject("Canvas");
        object.add<Canvas>();
        return object;
    }

    SceneObject& rect(SceneObject& parent, const std::string& name, const RectLayout& layout = {}) {
        SceneObject& object = parent.createChild(name);
        auto& r = object.add<UIRect>();
        r.setAnchors(layout.anchorMin, layout.anchorMax);
        r.setPivot(layout.pivot);
        r.setSizeDelta(layout.sizeDelta);
        r.setAnchoredPosition(layout.position);
        return object;
    }

    void frame() { scene.frame(1.0 / 60); }
    // An injected event is seen by the UI when a frame runs, so each helper injects first and then
    // advances one frame.
    void press(glm::vec2 at) {
        input.inject(InputEvent::pointerDown(at));
        frame();
    }
    void move(glm::vec2 at) {
        input.inject(InputEvent::pointerMove(at));
        frame();
    }
    void release(glm::vec2 at) {
        input.inject(InputEvent::pointerUp(at));
        frame();
    }
    // Press and release arrive in the same frame, unlike press() followed by release(), which
    // takes two.
    void tap(glm::vec2 at) {
        input.inject(InputEvent::pointerDown(at));
        input.inject(InputEvent::pointerUp(at));
        frame();
    }
};

}  // namespace sl::test
