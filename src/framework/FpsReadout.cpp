/*
 * Counts frames and unscaled time over a window, then shows their average rate and starts a new
 * window.
 */
#include "framework/FpsReadout.h"

#include <cmath>
#include <string>

#include "platform/core/Scene.h"

namespace sl {

void FpsReadout::onFrame() {
    if (fpsText && isShowFPS) showFps();
}

void FpsReadout::showFps() {
    const float dt = scene().clock().unscaledDelta();
    leftTime -= dt;
    accumTime += dt;
    ++framesCount;
    if (leftTime > 0) return;
    // 30 frames in 0.5 seconds give 60; the check avoids dividing by zero when no time has passed.
    const double rate = accumTime > 0 ? framesCount / accumTime : 0.0;
    fpsText->setText("FPS: " + std::to_string(std::lround(rate)));
    framesCount = 0;
    accumTime = 0;
    leftTime = updateTimeT;
}

}  // namespace sl
