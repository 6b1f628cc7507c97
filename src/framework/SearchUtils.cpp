/*
 * Runs an action after a wait by suspending a routine, and spreads a layer or a colour over many
 * objects by repeating the single-object step.
 */
#include "framework/SearchUtils.h"

#include "platform/core/Log.h"

namespace sl {

Routine SearchUtils::delayHide(Ref<ParticleEffect> particle) {
    if (!particle) co_return;
    co_await seconds(particle->duration);
    // Tested again because the effect may have been destroyed during the wait.
    if (particle) particle->owner().setOwnActive(false);
}

// Taken by value, so the routine keeps its own callback through the wait even when the caller's is
// gone.
Routine SearchUtils::delayFunc(float delayTime, std::function<void()> callback) {
    co_await seconds(delayTime);
    if (callback) callback();
}

void SearchUtils::changeLayer(SceneObject& transform, int layer) {
    for (std::size_t i = 0; i < transform.childCount(); ++i) changeLayer(transform.child(i), layer);
    transform.setLayer(layer);
}

void SearchUtils::changeMaterialsColor(const std::vector<std::shared_ptr<Material>>& materials,
                                       const glm::vec4& targetColor) {
    if (materials.empty()) {
        Log::debug("materials", "The Materials is Null!!!");
        return;
    }
    for (const auto& material : materials) changeMaterialColor(material, targetColor);
}

void SearchUtils::changeMaterialColor(const std::shared_ptr<Material>& material,
                                      const glm::vec4& targetColor) {
    // Written into the shared material itself, so every holder of it sees the new colour.
    if (material) material->color = targetColor;
}

}  // namespace sl
