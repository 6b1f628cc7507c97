#include "framework/BaseUIManager.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenEngine.h"

namespace {

template <class T>
bool skipped(const sl::Ref<T>& element, const std::string& except) {
    return !element || element->owner().name() == except;
}

}  // namespace

void BaseUIManager::onCreate() {
    imagelist.clear();
    textlist.clear();
    for (sl::Image* image : owner().findAllBelow<sl::Image>(true)) imagelist.emplace_back(image);
    for (sl::Text* text : owner().findAllBelow<sl::Text>(true)) textlist.emplace_back(text);
    Adapt();
}

void BaseUIManager::Adapt() {
    rect = owner().find<sl::UIRect>();
}

void BaseUIManager::LShow() {
    owner().setOwnActive(true);
}

void BaseUIManager::LHide() {
    owner().setOwnActive(false);
}

void BaseUIManager::UIToScale(const glm::vec3& scale, const std::string& except) {
    for (const auto& image : imagelist)
        if (!skipped(image, except)) image->owner().setLocalScale(scale);
    for (const auto& text : textlist)
        if (!skipped(text, except)) text->owner().setLocalScale(scale);
}

void BaseUIManager::UIToScaleTween(const glm::vec3& scale, float timer, const std::string& except,
                                   std::function<void()>) {
    auto& tweens = scene().service<sl::TweenEngine>();
    for (const auto& image : imagelist)
        if (!skipped(image, except)) tweens.scaleTo(image->owner(), scale, timer).unscaledTime();
    for (const auto& text : textlist)
        if (!skipped(text, except)) tweens.scaleTo(text->owner(), scale, timer).unscaledTime();
}

void BaseUIManager::UIToColor(const glm::vec4& color, const std::string& except) {
    for (const auto& image : imagelist)
        if (!skipped(image, except)) image->setColor(color);
    for (const auto& text : textlist)
        if (!skipped(text, except)) text->setColor(color);
}

void BaseUIManager::UIToColorTween(const glm::vec4& color, float timer, const std::string& except,
                                   std::function<void()>) {
    auto& tweens = scene().service<sl::TweenEngine>();
    for (const auto& image : imagelist)
        if (!skipped(image, except)) tweens.colorTo(*image, color, timer).unscaledTime();
    // Texts follow the same skip rule as the images, like the other three operations.
    for (const auto& text : textlist)
        if (!skipped(text, except)) tweens.colorTo(*text, color, timer).unscaledTime();
}
