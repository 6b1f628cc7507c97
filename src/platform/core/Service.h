// A subsystem that the frame loop calls at its fixed points (input, physics, tweens, rendering).
#pragma once

namespace sl {

class Scene;

class Service {
  public:
    virtual ~Service() = default;

    // 1. Start of the frame: take the input snapshot.
    virtual void frameStart(Scene&) {}
    // 2. Inside each physics step, after the components' physics-step hooks: push transforms, step
    //    the world, pull poses, dispatch contacts.
    virtual void physicsStep(Scene&, float /*step*/) {}
    // After each physics step, once every service has run its part of it.
    virtual void afterPhysicsStep(Scene&) {}
    // 5. After the routines: tweens and delayed calls.
    virtual void advance(Scene&) {}
    // 7. After the late-frame hooks.
    virtual void render(Scene&) {}
    // After deferred destruction, last thing of the frame.
    virtual void frameEnd(Scene&) {}
};

}  // namespace sl
