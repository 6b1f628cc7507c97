// One pool: copies of one template, handed out oldest first and given back by deactivation.
#pragma once

#include <deque>

#include "framework/PoolType.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace sl {

class Pool {
  public:
    int size = 1;
    PoolType poolType = PoolType::Obj;
    // Every copy the pool has made, oldest first; handing one out moves it to the tail.
    std::deque<Ref<SceneObject>> queue;
    // Where copies are made; the pool's holder when left empty.
    Ref<SceneObject> parent;
    // Recycle the oldest copy once it is free, else grow; without it, take over the oldest copy
    // while it is in use, else grow.
    bool repeat = false;

    const Template& objectTemplate() const { return template_; }
    void setObjectTemplate(Template t) { template_ = std::move(t); }
    int runTimeSize() const { return static_cast<int>(queue.size()); }

    void initialize(SceneObject& holder);
    // A fresh, inactive copy under `parent`, not yet in the queue.
    SceneObject& copy();
    // The object to hand out, left as active or inactive as it was.
    SceneObject& availableObject();
    SceneObject& preparedObject();
    SceneObject& preparedObject(const glm::vec3& pos);
    SceneObject& preparedObject(const glm::vec3& pos, const glm::quat& rotation);
    SceneObject& preparedObject(const glm::vec3& pos, const glm::quat& rotation, const glm::vec3& localScale);
    void despawnAll();

  private:
    // Copies destroyed by their users stay queued until they reach the head, where they are dropped.
    void dropDestroyedAtHead();

    Template template_;
};

}  // namespace sl
