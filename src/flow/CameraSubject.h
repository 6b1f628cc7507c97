// What the game manager asks of the crowd of the current level: the marker the follow camera
// tracks. The crowd lives above this folder and implements it, so the game manager finds it by
// this interface.
#pragma once

namespace sl {

class SceneObject;

class CameraSubject {
  public:
    virtual ~CameraSubject() = default;
    // The marker to follow, or null when there is none.
    virtual SceneObject* cameraMarker() = 0;
};

}  // namespace sl
