/*
 * Fills the caller's scene and then steps it, so that the image and window tests render the same
 * state on each call. Stones, bodies, door, particles, trail and UI are created first, because the
 * closing loop of 45 frames is what moves the jumper and ages the sparks and the trail. Colours
 * and places are tied to the pixel checks: the fog and panel colours come from the header's
 * constants, while the body and title colours must stay inside thresholds written in the tests.
 */
#include "TestScene.h"

#include <cmath>

#include "platform/render/BodyModel.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Water.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

namespace sl::testscene {

void build(Scene& scene) {
    auto& camera = scene.createObject("Main Camera");
    camera.add<Camera>().lens.fieldOfView = 55.0f;
    camera.setPosition({0.0f, 7.0f, -7.5f});
    // The target is 7 below and 13.5 ahead of the camera, a downward pitch of about 27 degrees.
    camera.lookAt({0.0f, 0.0f, 6.0f});
    auto& sun = scene.createObject("Sun");
    sun.add<Light>();
    sun.setEulerAngles({50.0f, -30.0f, 0.0f});
    auto& fog = scene.createObject("Fog").add<Fog>();
    fog.color = kFogColor;
    // The pixel test needs both ends of this range: water near the camera must keep its own
    // colour, and water just under the panel must be close to kFogColor.
    fog.start = 12.0f;
    fog.end = 60.0f;
    scene.createObject("Water").add<Water>();

    // The crowd, door, enemies and sparks are placed by hand against these points, so moving a
    // stone leaves them behind.
    const glm::vec3 stones[] = {{0, 0.3f, 0}, {1.6f, 0.3f, 7}, {-1.2f, 0.3f, 14}};
    for (const glm::vec3& at : stones) {
        auto& s = scene.createObject("Stone");
        s.setPosition(at);
        s.setLocalScale({4.2f, 1.3f, 4.2f});
        auto& r = s.add<MeshRenderer>(MeshKind::Stone);
        r.setColor({0.56f, 0.52f, 0.47f, 1.0f});
        r.receivesShadows = true;
    }
    const glm::vec2 crowd[] = {{-0.6f, -0.4f}, {0.1f, -0.7f}, {0.7f, -0.2f}, {-0.2f, 0.3f}, {0.5f, 0.6f}};
    for (const glm::vec2& p : crowd) {
        auto& c = scene.createObject("Character");
        c.setPosition({p.x, 0.3f, p.y});
        buildBodyModel(c, {0.1f, 0.45f, 1.0f, 1.0f});
    }
    for (const glm::vec3 at : {glm::vec3(3.0f, 0.3f, 7.4f), glm::vec3(3.3f, 0.3f, 6.6f)}) {
        auto& enemy = scene.createObject("Enemy");
        enemy.setPosition(at);
        enemy.setEulerAngles({0, 180, 0});
        // The test counts a pixel as red when r > 0.55 and both g and b < 0.25, so this green of
        // 0.16 leaves little room.
        buildBodyModel(enemy, {0.92f, 0.16f, 0.14f, 1.0f});
    }

    // A door frame across the first jump, with its label on child 0.
    auto& door = scene.createObject("Door");
    // Halfway between the first two stones: x is 1.6 / 2 and z is 7 / 2.
    door.setPosition({0.8f, 1.5f, 3.5f});
    for (float x : {-1.2f, 1.2f}) {
        auto& post = door.createChild("Post");
        post.setLocalPosition({x, 0, 0});
        post.setLocalScale({0.16f, 2.4f, 0.16f});
        post.add<MeshRenderer>(MeshKind::Cube).setColor({0.95f, 0.95f, 0.97f, 1.0f});
    }
    auto& glass = door.createChild("Glass");
    glass.setLocalScale({2.4f, 2.4f, 0.05f});
    glass.add<MeshRenderer>(MeshKind::Cube).setColor({0.2f, 0.85f, 0.35f, 0.45f});
    auto& label = door.createChild("Label").add<TextLabel>();
    label.setText("+5");
    label.setFontSize(1.0f);
    // Moved towards the camera's side, clear of the 0.05 thick glass.
    label.owner().setLocalPosition({0, 0.3f, -0.1f});
    label.setFaceCamera(false);

    auto& sparks = scene.createObject("Sparks");
    sparks.setPosition({-1.2f, 0.8f, 14.0f});
    sparks.setEulerAngles({-90, 0, 0});
    auto& effect = sparks.add<ParticleEffect>();
    effect.config.additive = true;
    // Longer than the 0.75 s stepped below, so no spark has reached the end of its life when the
    // picture is taken.
    effect.config.lifetimeMin = effect.config.lifetimeMax = 1.5f;
    effect.config.startColorA = {1.0f, 0.8f, 0.2f, 1.0f};
    effect.config.startColorB = {1.0f, 0.5f, 0.15f, 1.0f};
    effect.config.sizeMin = 0.3f;
    effect.config.sizeMax = 0.45f;
    effect.config.colorOverLife = ColorGradient({1, 1, 1, 1}, {1, 1, 1, 0});
    effect.config.gravity = 0.5f;
    effect.duration = 2.0f;
    effect.play();

    // A character halfway through a jump to the left, its trail behind it.
    auto& jumper = scene.createObject("Jumper");
    buildBodyModel(jumper, {0.1f, 0.45f, 1.0f, 1.0f});
    auto& trail = jumper.add<TrailRenderer>();
    // Shorter than the 0.75 s of movement, so the oldest part of the path has already aged out.
    trail.time = 0.6f;
    trail.width = 0.35f;
    trail.colorGradient = ColorGradient({0.5f, 0.8f, 1.0f, 0.9f}, {1.0f, 1.0f, 1.0f, 0.0f});

    auto& ui = scene.createObject("UI");
    ui.add<Canvas>();
    auto& panel = ui.createChild("Panel");
    auto& rect = panel.add<UIRect>();
    // 30..510 × 810..930 in the 1080 × 1920 reference: kPanelMin..kPanelMax at 270 × 480.
    rect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.setPivot({0.5f, 1.0f});
    rect.setSize({960.0f, 240.0f});
    // Centred, 960 of 1080 units span 60..1020; the top is 1920 - 60 = 1860 and the bottom 1620. A
    // quarter of that gives 15..255 by 405..465, the header's panel bounds.
    rect.setAnchoredPosition({0.0f, -60.0f});
    auto& image = panel.add<Image>();
    image.setSprite(SpriteKind::RoundedRect);
    image.setSliced(true);
    image.setColor(kPanelColor);
    auto& titleObject = panel.createChild("Title");
    auto& titleRect = titleObject.add<UIRect>();
    titleRect.setAnchors({0, 0}, {1, 1});
    titleRect.setSizeDelta({0, 0});
    auto& title = titleObject.add<Text>();
    title.setText("Stoneleap");
    title.setFontSize(120.0f);
    title.setColor({1.0f, 0.85f, 0.25f, 1.0f});

    // 0.75 s: the sparks are up in the air, the jumper at the top of its arc.
    for (int i = 0; i < 45; ++i) {
        // Dividing by 44 makes t exactly 1 in the last frame. The sine then covers a quarter turn,
        // from 0 to 1, and the jumper ends at about (-1.6, 2.7, 3.5).
        const float t = static_cast<float>(i) / 44.0f;
        // Moved before the frame, so that the trail sees the new position in the same step.
        jumper.setPosition({-1.6f * t, 0.3f + 2.4f * std::sin(t * 1.5708f), 0.5f + 3.0f * t});
        scene.frame(1.0 / 60.0);
    }
}

}  // namespace sl::testscene
