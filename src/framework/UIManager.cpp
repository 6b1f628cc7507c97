#include "framework/UIManager.h"

#include <stdexcept>

#include "framework/StartButtons.h"

void UIManager::onCreate() {
    SingletonManager<UIManager>::onCreate();
    GetUI();
    SaveToDict();
}

void UIManager::onFirstFrame() {
    Init();
}

void UIManager::GetUI() {
    UIList.clear();
    for (BaseUIManager* panel : owner().findAllBelow<BaseUIManager>(true)) UIList.emplace_back(panel);
}

void UIManager::SaveToDict() {
    for (const auto& panel : UIList) {
        if (!panel) continue;
        const std::string key = panel->className();
        if (UIDic.count(key)) throw std::invalid_argument("duplicate panel '" + key + "'");
        UIDic.emplace(key, panel);
    }
}

BaseUIManager* UIManager::FindPanel(const std::string& className) const {
    auto it = UIDic.find(className);
    return it == UIDic.end() ? nullptr : it->second.get();
}

void UIManager::Init() {
    ShowSetBtn();
    // The start and result panels live with the screens, above this folder: they are reached by
    // class name. A UI root without one of them (a tool scene, a test) simply has less to set up.
    if (BaseUIManager* start = FindPanel("StartPanel")) {
        start->Show();
        if (auto* buttons = dynamic_cast<StartButtons*>(start)) buttons->ShowAllBtn();
    }
    if (BaseUIManager* restart = FindPanel("RestartPanel")) restart->Hide();
    if (BaseUIManager* next = FindPanel("NextLevelPanel")) next->Hide();
}

BaseUIManager& UIManager::GetPanelNamed(const std::string& className) {
    UIManager* root = Instance();
    if (!root) throw std::out_of_range("no UI root to look up panel '" + className + "'");
    auto it = root->UIDic.find(className);
    if (it == root->UIDic.end() || !it->second) throw std::out_of_range("no panel '" + className + "'");
    return *it->second;
}

void UIManager::ShowSetBtn() {
    if (settingBtn) settingBtn->owner().setOwnActive(true);
}

void UIManager::HideSetBtn() {
    if (settingBtn) settingBtn->owner().setOwnActive(false);
}
