// A stone platform in the water: its ordered landing slots, its two rings of markers, and the
// enemies, archers or grey recruits it places on its first slots.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace sl {

class PlayerCrowd;

class Stone : public Component {
  public:
    std::vector<Ref<SceneObject>> innerRing;
    std::vector<Ref<SceneObject>> outerRing;
    int layer = 0;
    int index = 0;
    float height = 1;
    bool haveEnemy = false;
    bool isADC = false;
    int enemyCount = 0;
    float findRadius = 6;
    bool haveGray = false;
    int grayCount = 0;
    std::vector<Ref<SceneObject>> enemy;
    std::vector<Ref<SceneObject>> gray;
    std::vector<glm::vec3> pos;
    int tier = 1;
    Ref<PlayerCrowd> crowd;

    const std::vector<Ref<SceneObject>>& _gray() const { return gray; }

    void sort();
    void create(const std::string& name, int count);
    void lookCharacter();
    void initCreate(const std::string& name);
    void arrange(int count, std::vector<Ref<SceneObject>> list);

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    // The delayed step of Arrange.
    void arrangeNow(int count, const std::vector<Ref<SceneObject>>& list);

    // The crowd's active members in target order, kept between frames so the sort allocates nothing.
    std::vector<SceneObject*> targets_;
};

}  // namespace sl
