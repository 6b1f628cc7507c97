#include "framework/UIManager.h"

#include <stdexcept>

#include "framework/LevelFailedPanel.h"
#include "framework/PayoutPanel.h"
#include "framework/StartButtons.h"

namespace sl {

void UIManager::onCreate() {
    SingletonManager<UIManager>::onCreate();
    getUI();
    saveToDict();
}

void UIManager::onFirstFrame() {
    init();
}

void UIManager::getUI() {
    panelList.clear();
    for (BaseUIManager* panel : owner().findAllBelow<BaseUIManager>(true)) panelList.emplace_back(panel);
}

void UIManager::saveToDict() {
    for (const auto& panel : panelList) {
        if (!panel) continue;
        const std::string key = panel->className();
        if (panelsByName.count(key)) throw std::invalid_argument("duplicate panel '" + key + "'");
        panelsByName.emplace(key, panel);
    }
}

void UIManager::init() {
    showSetBtn();
    // The start and result panels live with the screens, above this folder: they are found by their
    // roles. A UI root without one of them (a tool scene, a test) simply has less to set up.
    if (BaseUIManager* start = panelPlaying<StartButtons>()) {
        start->show();
        dynamic_cast<StartButtons&>(*start).showAllBtn();
    }
    if (BaseUIManager* restart = panelPlaying<LevelFailedPanel>()) restart->hide();
    if (BaseUIManager* next = panelPlaying<PayoutPanel>()) next->hide();
}

BaseUIManager& UIManager::getPanelNamed(const std::string& className) {
    UIManager* root = instance();
    if (!root) throw std::out_of_range("no UI root to look up panel '" + className + "'");
    auto it = root->panelsByName.find(className);
    if (it == root->panelsByName.end() || !it->second)
        throw std::out_of_range("no panel '" + className + "'");
    return *it->second;
}

void UIManager::showSetBtn() {
    if (settingBtn) settingBtn->owner().setOwnActive(true);
}

void UIManager::hideSetBtn() {
    if (settingBtn) settingBtn->owner().setOwnActive(false);
}

}  // namespace sl
