// Development aid: a screenshot key, and keys that freeze and resume game time. Does nothing
// unless the game runs with development aids on, so a player's stray key press changes nothing.
//
// Pictures are written by whatever `capture` the program plugs in (the renderer's screenshot in
// the desktop game), so this folder needs no GPU and tests can fake it.
#pragma once

#include <functional>
#include <string>

#include "framework/RunState.h"
#include "platform/core/Component.h"
#include "platform/input/Key.h"

namespace sl {

class DevScreenshot : public Component {
  public:
    // What the program plugs in for its run; the keys work only with development aids (DevMode).
    using Settings = ScreenshotSettings;
    static Settings& settings();

    // The screenshot key works only while this is set; set by the scene author.
    bool usingSingleScreenShot = false;

    // Writes <dataPath>/<productName>_Screenshot/<W>x<H>/<W>x<H>_<random id>.png; returns the
    // path written, or empty when nothing was.
    std::string shoot();
    void showTxt(const std::string& txt);

    // A new random identifier in the standard 8-4-4-4-12 text form. It does not draw from the
    // game's seeded generator, so a screenshot never changes how a run plays out.
    static std::string newIdentifier();

  protected:
    void onFrame() override;
};

}  // namespace sl
