/*
 * Finds the cap by name under the head of the person's first child, and switches it only on a
 * change.
 */
#include "world/RecruitMark.h"

#include "platform/render/BodyModel.h"

namespace sl {

void showRecruitMark(SceneObject& person, bool shown) {
    if (person.childCount() == 0) return;
    SceneObject* head = person.child(0).findChild(kBodyHeadName);
    SceneObject* mark = head ? head->findChild(kRecruitMarkName) : nullptr;
    if (mark && mark->ownActive() != shown) mark->setOwnActive(shown);
}

}  // namespace sl
