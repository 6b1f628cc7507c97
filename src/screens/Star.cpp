#include "screens/Star.h"

#include "platform/core/SceneObject.h"

void Star::onCreate() {
    stars.clear();
    starParts.clear();
    for (sl::Image* image : owner().findAllBelow<sl::Image>()) stars.emplace_back(image);
    // The first image found is the row's own background, not a star.
    if (!stars.empty()) stars.erase(stars.begin());
    for (const auto& star : stars) starParts.emplace_back(star->owner().findBelow<sl::ParticleEffect>());
}

void Star::onFirstFrame() {
    Init();
}

void Star::Init() {
    for (const auto& star : stars)
        if (star) star->setColor(Dim);
}

void Star::ShowStar(int count) {
    startRoutine(IE_ShowStar(count));
}

sl::Routine Star::IE_ShowStar(int count) {
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        starParts.at(index)->play();
        co_await sl::seconds(0.7);
        stars.at(index)->setColor(Lit);
        co_await sl::nextFrame();
    }
}
