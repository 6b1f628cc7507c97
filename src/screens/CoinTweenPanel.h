// The coin shower: throws coin images from a start point into a target along curved paths and
// reports each coin's share of the amount as it lands, so a counter can count up with the coins.
// Its coins are reused: a shower makes only the coins that are missing.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/UIRect.h"
#include "screens/CoinTween.h"

namespace sl {

// How the enclosing canvas is drawn; the control-point offsets are in pixels for a screen canvas
// and in world units for a camera one.
enum class CanvasRenderMode { Overlay = 0, OverlayCamera = 1, InWorld = 2 };

class CoinTweenPanel : public Component {
  public:
    static constexpr int ShowerSize = 30;

    // One coin: a UI image with a CoinTween; set by the scene author.
    Template coinTweenTemplate;
    Ref<SceneObject> tweenParentTrans;
    std::vector<Ref<CoinTween>> coinTweens;
    Ref<UIRect> tempRect;
    CanvasRenderMode canvasRenderMode = CanvasRenderMode::Overlay;
    Ref<SceneObject> bezierControlPoint;
    std::vector<std::function<void(int)>> onReceivedCoin;

    void showCoins(const glm::vec3& startPos, SceneObject& targetTrans, int coinAmount, int type,
                   std::function<void()> onComplete, float duration);
    void showCoins(const glm::vec2& anchorPos, SceneObject& targetTrans, int coinAmount, int type,
                   std::function<void()> onComplete, float duration);
    CoinTween& showSingleCoin(const glm::vec3& startPos, SceneObject& targetTrans, int coinAmount, int type,
                              float acce, std::function<void()> onComplete, float duration);
    CoinTween& showSingleCoin(const glm::vec2& anchorPos, SceneObject& targetTrans, int coinAmount, int type,
                              float acce, std::function<void()> onComplete, float duration);
    // Free coins first, in list order, then new ones.
    std::vector<CoinTween*> getTweenList(int count);
    glm::vec3 getBezierPosByType(int typeIndex);
    void increaseCoin(int coin);
    // Coin `index` of a shower has landed with its share; coin 0 lands last and ends the shower.
    void onTweenCompleted(int index, int credit, const std::function<void()>& returnAction);
    // The share of coin `index` in a shower of `count` coins carrying `amount` in all: the amount
    // spread evenly in the order the coins land (the fastest, the last index, first), so the
    // counter climbs with the shower and reaches the total with its last coin.
    static int showerShare(int amount, int count, int index);

  protected:
    void onCreate() override;

  private:
    glm::vec3 anchorToWorld(const glm::vec2& anchorPos);
};

}  // namespace sl
