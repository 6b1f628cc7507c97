// The base of every screen panel: shown exactly while its scene object is active.
#pragma once

#include "platform/core/Component.h"

class BaseUIManager : public sl::Component {
  public:
    // Mirrors the last Show or Hide.
    bool ShowIng = false;

    void Show() {
        ShowIng = true;
        LShow();
    }
    void Hide() {
        ShowIng = false;
        LHide();
    }

    // Panels extend these and run the base first.
    virtual void LShow();
    virtual void LHide();
};
