// A game phase: registers itself with the process manager on its first frame and is entered and
// left as the current phase changes.
#pragma once

#include <any>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "framework/EnumProcess.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class BaseProcess : public sl::Component {
  public:
    EnumProcess processID = EnumProcess::None;
    std::vector<sl::Ref<sl::SceneObject>> showObjs;
    sl::Ref<sl::SceneObject> cameraFollowTarget;
    std::string progression01;

    // How entering a phase points the main camera at its target. The camera controller lives above
    // this folder, so it plugs itself in here when it is created.
    static inline std::function<void(const glm::vec3&)> cameraFollow;

    void SetProcessId(EnumProcess processId) { processID = processId; }
    virtual void EnterProcess(const std::any& param);
    virtual void LeaveProcess() {}
    virtual void OnUpdate(float /*deltaTime*/) {}

  protected:
    void onFirstFrame() override;
    void onFrame() override { OnUpdate(1); }
};
