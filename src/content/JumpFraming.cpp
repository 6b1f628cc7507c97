#include "content/JumpFraming.h"

#include <cmath>

#include "flow/GameManager.h"
#include "framework/ManagerRegistry.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Projection.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Box2.h"
#include "presentation/TopBar.h"

namespace sl {

namespace {

// Pixels kept free at the screen's edges around a framed point.
constexpr float kEdgeMargin = 8;
// The share of the screen's width on either side that the crowd never stands in.
constexpr float kCrowdBand = 0.22f;
// The follow target's height over the crowd (the crowd's camera marker stands there).
constexpr float kTargetHeight = 3;

struct View {
    Projection projection;
    const TopBar* bar = nullptr;

    // The piece's box on the screen; false when any of it is behind the camera.
    bool box(const std::vector<glm::vec3>& points, Box2& out) const {
        out = {glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const glm::vec3& p : points) {
            const glm::vec3 s = projection.worldToScreen(p);
            if (s.z <= 0) return false;
            out.min = glm::min(out.min, glm::vec2(s));
            out.max = glm::max(out.max, glm::vec2(s));
        }
        return true;
    }
    // Wholly on the screen and clear of the top bar.
    bool shows(const std::vector<glm::vec3>& points) const {
        Box2 b;
        if (!box(points, b)) return false;
        const glm::vec2 size = projection.screenSize();
        if (b.min.x < kEdgeMargin || b.min.y < kEdgeMargin || b.max.x > size.x - kEdgeMargin ||
            b.max.y > size.y - kEdgeMargin)
            return false;
        return !bar || bar->clearance(b) <= 0;
    }
    // Either clear of the bar or wholly beyond the top of the screen: never half hidden under it.
    bool clearOfBar(const std::vector<glm::vec3>& points) const {
        Box2 b;
        if (!box(points, b)) return true;
        if (b.min.y >= projection.screenSize().y) return true;
        return !bar || bar->clearance(b) <= 0;
    }
};

}  // namespace

JumpFraming::Choice JumpFraming::choose(const VirtualCamera& rig, const glm::vec3& at,
                                        const glm::vec3& target) const {
    const Camera* camera = Camera::main(scene());
    if (!camera || stretches.empty() || shifts.empty()) return {};
    // The platform the crowd stands on, and those it can reach from there.
    std::size_t from = 0;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        const float d = std::hypot(platforms[i].at.x - at.x, platforms[i].at.z - at.z);
        if (d < nearest) nearest = d, from = i;
    }
    std::vector<std::vector<glm::vec3>> needed;
    needed.push_back({at, at + glm::vec3(0, 1.2f, 0)});
    float reachZ = at.z;
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        const FramedPlatform& p = platforms[i];
        if (i == from || p.at.z <= platforms[from].at.z) continue;
        if (std::hypot(p.at.x - platforms[from].at.x, p.at.z - platforms[from].at.z) > jumpRadius + 1e-3f)
            continue;
        reachZ = std::max(reachZ, p.at.z);
        needed.push_back({p.at + glm::vec3(-p.radius, 0, 0), p.at + glm::vec3(p.radius, 0, 0),
                          p.at + glm::vec3(0, 0, -p.radius), p.at + glm::vec3(0, 0, p.radius)});
    }
    // Nothing left to reach: the crowd is on the finish, where the fight has its own framing.
    if (needed.size() == 1) return {};
    for (const FramedPiece& piece : pieces) {
        if (!piece.hazard) continue;
        bool onTheWay = false;
        for (const glm::vec3& p : piece.points)
            onTheWay = onTheWay || (p.z > at.z + 0.5f && p.z <= reachZ + 0.5f);
        if (onTheWay) needed.push_back(piece.points);
    }

    View view;
    view.bar = TopBar::instance();
    Choice fallback{stretches.back(), 0};
    bool fallbackFound = false;
    for (float stretch : stretches)
        for (float shift : shifts) {
            const glm::vec3 eye = target + rig.followOffset * stretch + glm::vec3(shift, 0, 0);
            view.projection = Projection(eye, rig.owner().rotation(), rig.lens(), camera->screenSize());
            // The crowd keeps to the middle of the screen: a shift may move it aside, not away.
            const glm::vec3 crowdOnScreen = view.projection.worldToScreen(at);
            const float width = camera->screenSize().x;
            bool all = crowdOnScreen.x >= kCrowdBand * width && crowdOnScreen.x <= (1 - kCrowdBand) * width;
            for (const auto& points : needed) all = all && view.shows(points);
            if (!all) continue;
            if (!fallbackFound) fallback = {stretch, shift}, fallbackFound = true;
            bool clear = true;
            for (const FramedPiece& piece : pieces) clear = clear && view.clearOfBar(piece.points);
            if (clear) return {stretch, shift};
        }
    return fallback;
}

void JumpFraming::onFrame() {
    if (!rig_) {
        const auto* game = ManagerRegistry::findManager<GameManager>();
        if (game) rig_ = game->followCamera;
    }
    if (!rig_ || !crowd) return;
    const glm::vec3 at = crowd->position();
    if (at == framedAt_) return;
    framedAt_ = at;
    choice_ = choose(*rig_, at, {at.x, kTargetHeight, at.z});
    rig_->distanceScale = choice_.stretch;
    rig_->framingShift = {choice_.shift, 0, 0};
}

}  // namespace sl
