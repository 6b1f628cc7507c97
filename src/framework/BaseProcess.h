// A game phase: registers itself with the process manager on its first frame and is entered and
// left as the current phase changes.
#pragma once

#include <any>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "framework/PhaseId.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class BaseProcess : public Component {
  public:
    PhaseId processID = PhaseId::None;
    std::vector<Ref<SceneObject>> showObjs;
    Ref<SceneObject> cameraFollowTarget;
    std::string progression01;

    // How entering a phase points the main camera at its target, one per run. The camera
    // controller lives above this folder, so it plugs itself in here when it is created.
    using CameraFollow = std::function<void(const glm::vec3&)>;
    static const CameraFollow& cameraFollow();
    static void setCameraFollow(CameraFollow follow);

    void setProcessId(PhaseId processId) { processID = processId; }
    virtual void enterProcess(const std::any& param);
    virtual void leaveProcess() {}
    virtual void onUpdate(float /*deltaTime*/) {}

  protected:
    void onFirstFrame() override;
    void onFrame() override { onUpdate(1); }
};

}  // namespace sl
