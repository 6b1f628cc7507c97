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
    // The payout of the level just won, stored with the total at once (a game closed before the
    // payout is collected keeps it) but shown and credited in play only as its coins land. A later
    // call replaces it: one win, one payout.
    void keepPayout(int value);
    // What of the kept payout has not landed yet.
    int keptPayout() const { return keptPayout_; }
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
    // The total with what is kept of a payout, into the save file.
    void storeTotal();
    // Coins of the payout shower landing: credited, and no longer kept aside.
    void receivePayoutCoins(int amount);
    // A pooled coin, moved into the UI root at this anchored spot.
    SceneObject& takeUICoin(const glm::vec2& at);
    void land(const Ref<SceneObject>& flyingCoin, int price);

    int keptPayout_ = 0;
};

}  // namespace sl
