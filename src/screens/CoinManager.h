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

namespace sl {

class CoinManager : public SingletonManager<CoinManager> {
  public:
    // Set by the scene author.
    Ref<CoinTweenPanel> coinTweenPanel;
    Ref<TextLabel> coinCountText;
    Ref<SceneObject> coinImage;
    Ref<SceneObject> coinStartPos;

    glm::vec3 moneyIconStartScale{1.0f};
    std::vector<Ref<SceneObject>> coinList;

    // Reads and writes the total without showing or storing it. The run's total is the only copy
    // in memory; loaded from the save file on creation.
    static int coin();
    static void setCoin(int value);

    // Credits `value` coins (negative debits), shows the new total and stores it.
    void updateMoney(int value);
    void moneyIconChangeScale();
    // The level payout: a shower of coins into the counter; `completedCallback` runs once the
    // last coin has landed and been credited.
    void showCoins(int value, std::function<void()> completedCallback);
    void showSingleCoin(std::function<void()> completedCallback);
    // Routines for the caller to start on a component of its choice (they stop with it).
    Routine pickMoney(Ref<SceneObject> pos, int count, bool hide, int price);
    Routine pickMoreMoney(Ref<SceneObject> centerPos, int moneyCount, int price);

  protected:
    void onCreate() override;

  private:
    void showTotal();
    // A pooled coin, moved into the UI root at this anchored spot.
    SceneObject& takeUICoin(const glm::vec2& at);
    void land(const Ref<SceneObject>& flyingCoin, int price);
};

}  // namespace sl
