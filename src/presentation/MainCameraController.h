// The main camera's own component: pans the camera over to a point of interest and back, taking
// the camera away from its virtual rig for the length of the pan. Entering a game phase with a
// camera target calls it through the phase framework's camera hook.
#pragma once

#include <glm/vec3.hpp>

#include "framework/SingletonManager.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tween.h"

namespace sl {

class MainCameraController : public SingletonManager<MainCameraController> {
  public:
    // Set by the scene author.
    Ref<VirtualCamera> cameraRig;
    // World units per second.
    float speed = 1.3f;
    float nearClipPlane = -3;
    // The pan moves the camera by the offset from this object to the point of interest. Left
    // empty, the rig's follow target stands in: each level gives the rig its own crowd marker.
    Ref<SceneObject> player;
    // Seconds each way of the last pan.
    float costTime = 1;

    // Out to `point` in costTime, a 0.5 s hold, then FollowPlay back.
    void follow(const glm::vec3& point);
    // The way back; hands the camera to the rig again when it arrives.
    void followPlay(const glm::vec3& point);
    // From the first move out until the rig has the camera again.
    bool panning() const;

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

  private:
    SceneObject& playerObject() const;

    Sequence out_;
    Tween back_;
    // Where the camera stood when the current pan began.
    glm::vec3 home_{0.0f};
};

}  // namespace sl
