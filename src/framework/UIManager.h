// The root of the screen UI: files every panel below it under the panel's class name, so any code
// can fetch, show or hide a panel by its class, and sets up the first screen on its first frame.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/BaseUIManager.h"
#include "framework/SingletonManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeName.h"
#include "platform/ui/TextLabel.h"

namespace sl {

class UIManager : public SingletonManager<UIManager> {
  public:
    std::vector<Ref<BaseUIManager>> panelList;
    std::map<std::string, Ref<BaseUIManager>> panelsByName;
    // The settings button; set by the scene author.
    Ref<Component> settingBtn;
    // Set by the scene author for reference; the start panel keeps its own link to the hint.
    Ref<SceneObject> fingerTips;
    Ref<TextLabel> makeCoinText;

    void getUI();
    void saveToDict();
    // The first screen: settings button, start panel with its buttons, result panels hidden.
    void init();

    // The panel filed under T's class name; std::out_of_range naming it when there is none.
    template <class T>
    static T& getPanel() {
        // Spelled out once per class, not at every call.
        static const std::string className = typeName<T>();
        return dynamic_cast<T&>(getPanelNamed(className));
    }
    // The same by class name.
    static BaseUIManager& getPanelNamed(const std::string& className);
    // The panel that plays `Role`, one of the role interfaces of this folder (StartButtons,
    // PayoutPanel, LevelFailedPanel) that a panel of the screens implements, for code below the
    // screens; null when no panel plays it (or there is no UI root).
    template <class Role>
    static BaseUIManager* findPanelFor() {
        UIManager* root = instance();
        return root ? root->panelPlaying<Role>() : nullptr;
    }
    // The same; std::out_of_range naming the role when no panel plays it.
    template <class Role>
    static BaseUIManager& panelFor() {
        if (BaseUIManager* panel = findPanelFor<Role>()) return *panel;
        throw std::out_of_range("no panel plays the role '" + typeName<Role>() + "'");
    }
    // The role of the panel that plays it.
    template <class Role>
    static Role& panelRole() {
        return dynamic_cast<Role&>(panelFor<Role>());
    }
    template <class T>
    static void showPanel() {
        getPanel<T>().show();
    }
    template <class T>
    static void hidePanel() {
        getPanel<T>().hide();
    }

    void showSetBtn();
    void hideSetBtn();

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    // The first of this root's panels that plays `Role`, or null.
    template <class Role>
    BaseUIManager* panelPlaying() const {
        for (const auto& panel : panelList)
            if (panel && dynamic_cast<Role*>(panel.get())) return panel.get();
        return nullptr;
    }
};

}  // namespace sl
