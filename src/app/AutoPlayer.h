// The built-in player: taps start (or buys an upgrade when it can afford one), aims each jump at
// the next platform ahead (at a fork the stone whose doors and occupants leave the biggest crowd,
// through the door that helps most when one is on the way), collects the payout and restarts
// after a loss. It plays through the same input a finger would.
#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>

#include "app/AimDrag.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Service.h"
#include "platform/input/ScriptedInputSource.h"

namespace sl {

class AutoPlayer : public Service {
  public:
    explicit AutoPlayer(ScriptedInputSource& input) : input_(input) {}

    void frameStart(Scene& scene) override;

    // Where the next jump should land, or nothing while there is no jump to make.
    static std::optional<glm::vec2> planJump(Scene& scene);

  private:
    // Taps the named button when it is shown and can be pressed.
    bool tap(Scene& scene, const std::string& name);
    // The named screen element, searched for in the whole scene only until it is found once and
    // again after it is destroyed: the screens live as long as the run, and a search every frame
    // costs more the more the scene holds.
    SceneObject* element(Scene& scene, const std::string& name);

    ScriptedInputSource& input_;
    std::map<std::string, Ref<SceneObject>, std::less<>> elements_;
    std::optional<AimDrag> aim_;
    double waitUntil_ = 0;
};

}  // namespace sl
