// A stone platform in the water: its ordered landing slots, its two rings of markers, and the
// enemies, archers or grey recruits it places on its first slots.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class PeopleCtrl;

class Stone : public sl::Component {
  public:
    std::vector<sl::Ref<sl::SceneObject>> dir_1;
    std::vector<sl::Ref<sl::SceneObject>> dir_2;
    int layer = 0;
    int index = 0;
    float height = 1;
    bool haveEnemy = false;
    bool isADC = false;
    int enemyCount = 0;
    float findRadius = 6;
    bool haveGray = false;
    int grayCount = 0;
    std::vector<sl::Ref<sl::SceneObject>> enemy;
    std::vector<sl::Ref<sl::SceneObject>> gray;
    std::vector<glm::vec3> pos;
    int tier = 1;
    sl::Ref<PeopleCtrl> crowd;

    const std::vector<sl::Ref<sl::SceneObject>>& _gray() const { return gray; }

    void Sort();
    void Create(const std::string& name, int count);
    void LookCharacter();
    void InitCreate(const std::string& name);
    void Arrange(int count, std::vector<sl::Ref<sl::SceneObject>> list);

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    // The delayed step of Arrange.
    void arrangeNow(int count, const std::vector<sl::Ref<sl::SceneObject>>& list);

    // The crowd's active members in target order, kept between frames so the sort allocates nothing.
    std::vector<sl::SceneObject*> targets_;
};
