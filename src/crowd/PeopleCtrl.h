// The roster of the player's crowd: the ordered members (the jump order), the formation rings,
// spawning, door additions and removals, recruits joining, and the loss when nobody is left.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class CrowdCtrl;
class End;

class PeopleCtrl : public sl::Component {
  public:
    std::vector<sl::Ref<sl::SceneObject>> dir_1;
    std::vector<sl::Ref<sl::SceneObject>> dir_2;
    sl::Ref<sl::SceneObject> layer_1;
    sl::Ref<sl::SceneObject> layer_2;
    int layer = 0;
    sl::Ref<End> end;
    int index = 0;
    sl::Ref<CrowdCtrl> crowdCtrl;
    int initPeopleNum = 0;
    std::vector<sl::Ref<sl::SceneObject>> People;
    bool send = true;
    // The development key A spawns a further starting crowd only in development runs.
    static inline bool devKeys = false;

    void Init();
    void InitPeople();
    void Create(const std::string& name, int count);
    static void ResetState(sl::SceneObject& obj);
    void Separation();
    void Summon();
    void GetGray(sl::SceneObject& gray);
    void AddPeopleByDoor(int count, const glm::vec3& pos);
    void RemovePeopleByDoor(int count);
    int GetPeopleNum();
    bool HavePeople() const;

  protected:
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;
};
