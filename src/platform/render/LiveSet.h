// The live members of one component class in a scene, kept up to date by their activation hooks,
// so lookups like "the main camera" need no walk over the whole hierarchy. The list is the scene's
// own (Scene::joinList): each run has its own members and only its own thread touches them.
#pragma once

#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace sl {

template <class T>
class LiveSet {
  public:
    // Joining twice keeps one entry; leaving when not a member does nothing.
    static void add(T* member) { member->scene().joinList(typeid(T), *member); }
    static void remove(T* member) { member->scene().leaveList(typeid(T), *member); }
    // Members of this scene, in the order they became live. The visit walks a copy, so it may
    // activate or deactivate members.
    template <class F>
    static void forScene(const Scene& scene, F&& visit) {
        const std::vector<Component*> mine = scene.listed(typeid(T));
        for (Component* member : mine) visit(static_cast<T&>(*member));
    }
};

}  // namespace sl
