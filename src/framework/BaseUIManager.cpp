/*
 * Gathers a panel's images and basic texts once at creation, then applies each bulk scale or
 * colour change to both lists through one shared skip test. The direct setters act at once, while
 * the tween versions hand one tween per element to the scene's tween engine and return.
 */
#include "framework/BaseUIManager.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenEngine.h"

namespace sl {

namespace {

template <class T>
bool skipped(const Ref<T>& element, const std::string& except) {
    // The empty check comes first, because the name is read through the element itself.
    return !element || element->owner().name() == except;
}

}  // namespace

void BaseUIManager::onCreate() {
    // Cleared first so that running this again cannot list an element twice.
    imagelist.clear();
    textlist.clear();
    for (Image* image : owner().findAllBelow<Image>(true)) imagelist.emplace_back(image);
    for (Text* text : owner().findAllBelow<Text>(true)) textlist.emplace_back(text);
    // Virtual, so a panel's override runs here, with both lists already filled.
    adapt();
}

void BaseUIManager::adapt() {
    rect = owner().find<UIRect>();
}

// Switches only the object; show() sets the showing flag, so a direct call here leaves the flag
// unchanged.
void BaseUIManager::onShow() {
    owner().setOwnActive(true);
}

void BaseUIManager::onHide() {
    owner().setOwnActive(false);
}

// Sets the scale rather than multiplying it: two calls with 1.2 leave 1.2, not 1.44.
void BaseUIManager::uiToScale(const glm::vec3& scale, const std::string& except) {
    for (const auto& image : imagelist)
        if (!skipped(image, except)) image->owner().setLocalScale(scale);
    for (const auto& text : textlist)
        if (!skipped(text, except)) text->owner().setLocalScale(scale);
}

void BaseUIManager::uiToScaleTween(const glm::vec3& scale, float timer, const std::string& except,
                                   std::function<void()>) {
    auto& tweens = scene().service<TweenEngine>();
    for (const auto& image : imagelist)
        if (!skipped(image, except)) tweens.scaleTo(image->owner(), scale, timer).unscaledTime();
    for (const auto& text : textlist)
        if (!skipped(text, except)) tweens.scaleTo(text->owner(), scale, timer).unscaledTime();
}

void BaseUIManager::uiToColor(const glm::vec4& color, const std::string& except) {
    for (const auto& image : imagelist)
        if (!skipped(image, except)) image->setColor(color);
    for (const auto& text : textlist)
        if (!skipped(text, except)) text->setColor(color);
}

void BaseUIManager::uiToColorTween(const glm::vec4& color, float timer, const std::string& except,
                                   std::function<void()>) {
    auto& tweens = scene().service<TweenEngine>();
    for (const auto& image : imagelist)
        if (!skipped(image, except)) tweens.colorTo(*image, color, timer).unscaledTime();
    // Texts follow the same skip rule as the images, like the other three operations.
    for (const auto& text : textlist)
        if (!skipped(text, except)) tweens.colorTo(*text, color, timer).unscaledTime();
}

}  // namespace sl
