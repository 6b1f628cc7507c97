// Builds every pool at start-up from the records the scene author configured, and hands out pooled
// objects by pool name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Pool.h"
#include "framework/RegisteredManager.h"

namespace sl {

class PoolManager : public RegisteredManager {
  public:
    // Set by the scene author before the manager's creation.
    std::vector<std::shared_ptr<Pool>> pools_;
    const std::vector<std::shared_ptr<Pool>>& pools() const { return pools_; }

    // Pools by name, for the whole run. Callers that want a free object without activating it
    // read it directly.
    using PoolsByName = std::map<std::string, std::shared_ptr<Pool>>;
    static PoolsByName& dic();

    void initialize(const std::vector<std::shared_ptr<Pool>>& records);

    // The pool named `key`; std::out_of_range naming it when there is none.
    static Pool& get(const std::string& key);
    static SceneObject& release(const std::string& key) { return get(key).preparedObject(); }
    static SceneObject& release(const std::string& key, const glm::vec3& pos) {
        return get(key).preparedObject(pos);
    }
    static SceneObject& release(const std::string& key, const glm::vec3& pos, const glm::quat& rotation) {
        return get(key).preparedObject(pos, rotation);
    }
    static SceneObject& release(const std::string& key, const glm::vec3& pos, const glm::quat& rotation,
                                const glm::vec3& localScale) {
        return get(key).preparedObject(pos, rotation, localScale);
    }
    static void destroyAll();

  protected:
    void onCreate() override;
};

}  // namespace sl
