// The base of every screen panel: shown exactly while its scene object is active, with bulk
// operations that scale or recolour all of the panel's images and basic texts at once.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace sl {

class BaseUIManager : public Component {
  public:
    // Every image and basic text on the panel and below it, inactive ones included, in hierarchy
    // order; filled on creation. Text labels are not basic texts and stay out.
    std::vector<Ref<Image>> imagelist;
    std::vector<Ref<Text>> textlist;
    // The panel's own rectangle; filled by Adapt.
    Ref<UIRect> rect;
    // Mirrors the last Show or Hide.
    bool showing = false;

    void show() {
        showing = true;
        onShow();
    }
    void hide() {
        showing = false;
        onHide();
    }

    // Panels extend these and run the base first.
    virtual void onShow();
    virtual void onHide();
    virtual void adapt();

    // Each operation skips the elements whose scene object is named `except`.
    void uiToScale(const glm::vec3& scale, const std::string& except);
    // On unscaled time, so a menu animates at the same pace whatever the game's time scale.
    // `complete` is accepted for callers that pass one; nothing waits for the tweens to end.
    void uiToScaleTween(const glm::vec3& scale, float timer, const std::string& except,
                        std::function<void()> complete = {});
    void uiToColor(const glm::vec4& color, const std::string& except);
    void uiToColorTween(const glm::vec4& color, float timer, const std::string& except,
                        std::function<void()> complete = {});

  protected:
    void onCreate() override;
};

}  // namespace sl
