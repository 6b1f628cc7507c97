// Builds every pool at start-up from the records the scene author configured, and hands out pooled
// objects by pool name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseFuncManager.h"
#include "framework/Pool.h"

class LPoolManager : public BaseFuncManager {
  public:
    // Set by the scene author before the manager's creation.
    std::vector<std::shared_ptr<Pool>> pools;
    const std::vector<std::shared_ptr<Pool>>& Pools() const { return pools; }

    // Pools by name, for the whole game. Callers that want a free object without activating it
    // read it directly.
    static inline std::map<std::string, std::shared_ptr<Pool>> dic;

    void Initialize(const std::vector<std::shared_ptr<Pool>>& records);

    // The pool named `key`; std::out_of_range naming it when there is none.
    static Pool& Get(const std::string& key);
    static sl::SceneObject& Release(const std::string& key) { return Get(key).PreparedObject(); }
    static sl::SceneObject& Release(const std::string& key, const glm::vec3& pos) {
        return Get(key).PreparedObject(pos);
    }
    static sl::SceneObject& Release(const std::string& key, const glm::vec3& pos, const glm::quat& rotation) {
        return Get(key).PreparedObject(pos, rotation);
    }
    static sl::SceneObject& Release(const std::string& key, const glm::vec3& pos, const glm::quat& rotation,
                                    const glm::vec3& localScale) {
        return Get(key).PreparedObject(pos, rotation, localScale);
    }
    static void DestroyAll();

  protected:
    void onCreate() override;
};
