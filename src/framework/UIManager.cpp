#include "framework/UIManager.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"

void UIManager::onCreate() {
    SingletonManager<UIManager>::onCreate();
    GetUI();
    SaveToDict();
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

BaseUIManager& UIManager::GetPanelNamed(const std::string& className) {
    UIManager* root = Instance();
    if (!root) throw std::out_of_range("no UI root to look up panel '" + className + "'");
    auto it = root->UIDic.find(className);
    if (it == root->UIDic.end() || !it->second) throw std::out_of_range("no panel '" + className + "'");
    return *it->second;
}
