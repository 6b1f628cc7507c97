#include "content/WaitingCrowd.h"

#include <algorithm>
#include <glm/trigonometric.hpp>

#include "flow/GameManager.h"
#include "framework/DataStore.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "platform/core/StableMath.h"
#include "platform/render/BodyModel.h"

namespace sl {

namespace {

// More figures than the rings hold would stand beyond the stone's edge.
constexpr int kMostShown = 24;

// Where the crowd's members take their places: six slots close around the centre, six farther
// out between them (the crowd's own rings), then a wider ring.
glm::vec3 placeOf(int i) {
    const int ring = i < 6 ? 0 : i < 12 ? 1 : 2;
    const int slot = i - 6 * ring;
    const float radius = ring == 0 ? 0.45f : ring == 1 ? 0.9f : 1.35f;
    const int perRing = ring < 2 ? 6 : 12;
    const float turn = ring == 1 ? 30.0f : 0.0f;
    const float a = glm::radians(turn + 360.0f * static_cast<float>(slot) / static_cast<float>(perRing));
    return {radius * math::sin(a), 0, radius * math::cos(a)};
}

}  // namespace

void WaitingCrowd::onFrame() {
    if (done_) return;
    const auto* game = ManagerRegistry::findManager<GameManager>();
    if (game && game->state() != GameState::None && game->state() != GameState::Ready) {
        // The members have come: the figures go for good.
        show(0);
        done_ = true;
        return;
    }
    show(std::clamp(DataStore::getInt(NameCode::initPeopleNum, 1), 1, kMostShown));
}

void WaitingCrowd::show(int count) {
    if (count == shown_) return;
    // Made as they are first needed and kept: a purchase on the start panel only shows one more.
    for (int i = static_cast<int>(owner().childCount()); i < count; ++i) {
        auto& figure = owner().createChild("WaitingMember");
        figure.setLocalPosition(placeOf(i));
        buildBodyModel(figure, color);
    }
    for (std::size_t i = 0; i < owner().childCount(); ++i)
        owner().child(i).setOwnActive(static_cast<int>(i) < count);
    shown_ = count;
}

}  // namespace sl
