/*
 * Collects the star images and their effects at creation, dims the images on the first frame, and
 * lights them in turn from a routine.
 */
#include "screens/Star.h"

#include "platform/core/SceneObject.h"

namespace sl {

void Star::onCreate() {
    stars.clear();
    starParts.clear();
    for (Image* image : owner().findAllBelow<Image>()) stars.emplace_back(image);
    // The first image found is the row's own background, not a star.
    if (!stars.empty()) stars.erase(stars.begin());
    // Filled after the background is dropped, so an index means the same star in both lists.
    for (const auto& star : stars) starParts.emplace_back(star->owner().findBelow<ParticleEffect>());
}

void Star::onFirstFrame() {
    init();
}

void Star::init() {
    for (const auto& star : stars)
        if (star) star->setColor(Dim);
}

void Star::showStar(int count) {
    startRoutine(showStarRoutine(count));
}

// Each star takes 0.7 s from effect to colour, so three need a little over 2.1 s. A count above
// the number of stars makes at() throw; zero lights none.
Routine Star::showStarRoutine(int count) {
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        starParts.at(index)->play();
        co_await seconds(0.7);
        stars.at(index)->setColor(Lit);
        co_await nextFrame();
    }
}

}  // namespace sl
