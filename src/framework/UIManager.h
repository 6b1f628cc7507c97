// The root of the screen UI: files every panel below it under the panel's class name, so any code
// can fetch, show or hide a panel by its class, and sets up the first screen on its first frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/BaseUIManager.h"
#include "framework/SingletonManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeName.h"
#include "platform/ui/TextLabel.h"

class UIManager : public SingletonManager<UIManager> {
  public:
    std::vector<sl::Ref<BaseUIManager>> UIList;
    std::map<std::string, sl::Ref<BaseUIManager>> UIDic;
    // The settings button; set by the scene author.
    sl::Ref<sl::Component> settingBtn;
    // Set by the scene author for reference; the start panel keeps its own link to the hint.
    sl::Ref<sl::SceneObject> fingerTips;
    sl::Ref<sl::TextLabel> makeCoinText;

    void GetUI();
    void SaveToDict();
    // The first screen: settings button, start panel with its buttons, result panels hidden.
    void Init();

    // The panel filed under T's class name; std::out_of_range naming it when there is none.
    template <class T>
    static T& GetPanel() {
        return dynamic_cast<T&>(GetPanelNamed(sl::typeName<T>()));
    }
    // The same by class name, for code that must not depend on the panel's own folder.
    static BaseUIManager& GetPanelNamed(const std::string& className);
    template <class T>
    static void ShowPanel() {
        GetPanel<T>().Show();
    }
    template <class T>
    static void HidePanel() {
        GetPanel<T>().Hide();
    }

    void ShowSetBtn();
    void HideSetBtn();

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    BaseUIManager* FindPanel(const std::string& className) const;
};
