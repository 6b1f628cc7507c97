// Delays, searches by name over a scene object's descendants, and bulk layer changes.
#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"

namespace sl {

class SearchUtils {
  public:
    // Waits the effect's configured duration in game time, then deactivates its scene object.
    static Routine delayHide(Ref<ParticleEffect> particle);
    // Waits `delayTime` of game time, then runs `callback` if it is set.
    static Routine delayFunc(float delayTime, std::function<void()> callback);
    // Children first (in child order, recursively), then the object itself.
    static void changeLayer(SceneObject& transform, int layer);
    // Gives every material the colour. An empty list is a scene author's slip: it is logged and
    // nothing changes. Missing entries are passed over.
    static void changeMaterialsColor(const std::vector<std::shared_ptr<Material>>& materials,
                                     const glm::vec4& targetColor);
    static void changeMaterialColor(const std::shared_ptr<Material>& material, const glm::vec4& targetColor);

    // Components of type T on `transform` or an active descendant whose object is named `name`.
    template <class T>
    static std::vector<T*> findAllBelow(const SceneObject& transform, const std::string& name) {
        std::vector<T*> out;
        for (T* c : transform.findAllBelow<T>())
            if (c->owner().name() == name) out.push_back(c);
        return out;
    }
    template <class T>
    static T* findFirstBelow(const SceneObject& transform, const std::string& name) {
        auto all = findAllBelow<T>(transform, name);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    static bool anyBelow(const SceneObject& transform, const std::string& name) {
        return findFirstBelow<T>(transform, name) != nullptr;
    }
};

}  // namespace sl
