// Runs an ordered list of tutorial steps (every Guide on and below it) once per install: the
// completion flag is kept in the save file under this object's own name.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/Guide.h"

namespace sl {

class GuideManager : public Component {
  public:
    std::vector<Ref<Guide>> guides;
    Ref<Guide> currentGuide;
    Ref<Guide> nextGuide;
    int index = 0;

    void startGuide();
    // The current step reports on the player; a finished step hands over to the next.
    void cutGuide(Tracked* targetObj);
    void hideTotalGuide(bool isWin);

  protected:
    void onActivate() override;
    void onFirstFrame() override;

  private:
    void complete();
};

}  // namespace sl
