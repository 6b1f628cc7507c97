// The player's wallet: the coin total, kept in the save file and shown in the coin counter, and
// the animations that bring coins into that counter (the coin shower, and pooled coins flown from
// a spot in the world).
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "framework/SingletonManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "screens/CoinTweenPanel.h"

class CoinManager : public SingletonManager<CoinManager> {
  public:
    // The only copy of the total in memory; loaded from the save file on creation.
    static inline int coin = 0;

    // Set by the scene author.
    sl::Ref<CoinTweenPanel> coinTweenPanel;
    sl::Ref<sl::TextLabel> coinCountText;
    sl::Ref<sl::SceneObject> coinImage;
    sl::Ref<sl::SceneObject> coinStartPos;

    glm::vec3 startScale_MoneyIcon{1.0f};
    std::vector<sl::Ref<sl::SceneObject>> coinList;

    // Reads and writes the total without showing or storing it.
    static int Coin() { return coin; }
    static void Coin(int value) { coin = value; }

    // Credits `value` coins (negative debits), shows the new total and stores it.
    void UpdateMoney(int value);
    void MoneyIconChangeScale();
    // The level payout: a shower of coins into the counter; `completedCallback` runs once the
    // last coin has landed and been credited.
    void ShowCoins(int value, std::function<void()> completedCallback);
    void ShowSingleCoin(std::function<void()> completedCallback);
    // Routines for the caller to start on a component of its choice (they stop with it).
    sl::Routine PickMoney(sl::Ref<sl::SceneObject> pos, int count, bool hide, int price);
    sl::Routine PickMoreMoney(sl::Ref<sl::SceneObject> centerPos, int moneyCount, int price);

  protected:
    void onCreate() override;

  private:
    void ShowTotal();
    // A pooled coin, moved into the UI root at this anchored spot.
    sl::SceneObject& TakeUICoin(const glm::vec2& at);
    void Land(const sl::Ref<sl::SceneObject>& flyingCoin, int price);
};
