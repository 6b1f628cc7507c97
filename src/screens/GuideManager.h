// Runs an ordered list of tutorial steps (every Guide on and below it) once per install: the
// completion flag is kept in the save file under this object's own name.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/Guide.h"

class GuideManager : public sl::Component {
  public:
    std::vector<sl::Ref<Guide>> guides;
    sl::Ref<Guide> currentGuide;
    sl::Ref<Guide> nextGuide;
    int index = 0;

    void StartGuide();
    // The current step reports on the player; a finished step hands over to the next.
    void CutGuide(sl::Tracked* targetObj);
    void HideTotalGuide(bool isWin);

  protected:
    void onActivate() override;
    void onFirstFrame() override;

  private:
    void Complete();
};
