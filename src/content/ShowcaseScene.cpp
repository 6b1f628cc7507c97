/*
 * Fills a scene with a fixed picture through small helpers, each creating one kind of object.
 * World objects line up along +z, the way the camera looks, and the screen UI hangs from one
 * canvas object. Nothing is looked up or cleared first, so a second call on the same scene would
 * add everything again. On the UI, `uiChild` makes a rect of fixed size and `text` fills the
 * parent it is given.
 */
#include "content/ShowcaseScene.h"

#include "platform/render/BodyModel.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Water.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

namespace {

const glm::vec4 kCrowdBlue{0.0f, 0.4f, 1.0f, 1.0f};
const glm::vec4 kEnemyRed{0.9f, 0.14f, 0.12f, 1.0f};
const glm::vec4 kStone{0.55f, 0.51f, 0.46f, 1.0f};

void stone(sl::Scene& scene, glm::vec3 at, float radius) {
    auto& s = scene.createObject("Stone");
    s.setPosition(at);
    s.setLocalScale({radius * 2.0f, 1.4f, radius * 2.0f});
    auto& r = s.add<sl::MeshRenderer>(sl::MeshKind::Stone);
    r.setColor(kStone);
    r.receivesShadows = true;
}

void character(sl::Scene& scene, glm::vec3 at, float yaw, const glm::vec4& color) {
    auto& c = scene.createObject("Character");
    c.setPosition(at);
    c.setEulerAngles({0.0f, yaw, 0.0f});
    sl::BodyParts parts = sl::buildBodyModel(c, color);
    // A little life in the pose: arms a touch out from the body.
    parts.armLeft->setLocalEulerAngles({0.0f, 0.0f, -12.0f});
    parts.armRight->setLocalEulerAngles({0.0f, 0.0f, 12.0f});
}

// A door: two posts and a lintel around a see-through pane, its sum on a label on child 0.
void door(sl::Scene& scene, glm::vec3 at, const char* label) {
    auto& d = scene.createObject("Door");
    d.setPosition(at);
    // The label is created before the frame parts, which is what makes it child 0; a part added
    // above it would shift that index.
    auto& text = d.createChild("Label").add<sl::TextLabel>();
    text.setText(label);
    text.setFontSize(1.1f);
    text.setFaceCamera(false);
    // Half the frame's depth of 0.16 towards the camera, which clears the pane, whose front face
    // is only 0.02 from the middle.
    text.owner().setLocalPosition({0.0f, 0.1f, -0.08f});
    const glm::vec4 frame{0.97f, 0.97f, 1.0f, 1.0f};
    for (float x : {-1.2f, 1.2f}) {
        auto& post = d.createChild("Post");
        post.setLocalPosition({x, 0.0f, 0.0f});
        post.setLocalScale({0.16f, 2.4f, 0.16f});
        post.add<sl::MeshRenderer>(sl::MeshKind::Cube).setColor(frame);
    }
    auto& lintel = d.createChild("Lintel");
    lintel.setLocalPosition({0.0f, 1.2f, 0.0f});
    // Posts centred 1.2 either side and 0.16 wide reach 1.28 out, so 2 × 1.28 = 2.56 makes the
    // lintel flush with their outer faces.
    lintel.setLocalScale({2.56f, 0.16f, 0.16f});
    lintel.add<sl::MeshRenderer>(sl::MeshKind::Cube).setColor(frame);
    auto& pane = d.createChild("Pane");
    pane.setLocalScale({2.4f, 2.4f, 0.04f});
    pane.add<sl::MeshRenderer>(sl::MeshKind::Cube).setColor({0.25f, 0.85f, 0.4f, 0.42f});
}

sl::UIRect& uiChild(sl::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 at) {
    auto& o = parent.createChild(name);
    auto& rect = o.add<sl::UIRect>();
    rect.setAnchors(anchor, anchor);
    rect.setPivot({0.5f, 0.5f});
    rect.setSize(size);
    rect.setAnchoredPosition(at);
    return rect;
}

void text(sl::SceneObject& parent, const char* content, float size, const glm::vec4& color) {
    auto& o = parent.createChild("Text");
    auto& rect = o.add<sl::UIRect>();
    // Anchors on opposite corners with a zero size delta stretch the rect over the whole parent,
    // so the caption follows the parent's size.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    auto& t = o.add<sl::Text>();
    t.setText(content);
    t.setFontSize(size);
    t.setColor(color);
}

}  // namespace

void buildShowcaseScene(sl::Scene& scene) {
    auto& camera = scene.createObject("Main Camera");
    auto& lens = camera.add<sl::Camera>();
    lens.lens.fieldOfView = 55.0f;
    lens.background = {0.45f, 0.7f, 0.93f, 1.0f};
    camera.setPosition({0.0f, 7.5f, -8.0f});
    camera.lookAt({0.0f, 0.0f, 6.5f});

    auto& sun = scene.createObject("Sun");
    sun.add<sl::Light>();
    sun.setEulerAngles({50.0f, -30.0f, 0.0f});
    auto& fog = scene.createObject("Fog").add<sl::Fog>();
    fog.color = {0.8f, 0.89f, 0.95f, 1.0f};
    // The first stone is about 10.8 units from the camera, short of this start, while the last
    // one, about 23 away, already lies in the haze.
    fog.start = 14.0f;
    fog.end = 70.0f;
    scene.createObject("Water").add<sl::Water>();

    stone(scene, {0.0f, 0.3f, 0.0f}, 2.2f);
    stone(scene, {1.5f, 0.3f, 7.0f}, 2.0f);
    stone(scene, {-1.0f, 0.3f, 14.0f}, 2.0f);

    const glm::vec2 crowd[] = {{-0.7f, -0.5f}, {0.0f, -0.8f}, {0.7f, -0.4f}, {-0.3f, 0.2f},
                               {0.45f, 0.35f}, {-1.0f, 0.4f}, {1.1f, 0.3f}};
    // Each pair is x and z on the ground; the farthest, 1.1 and 0.3, is about 1.14 from the
    // centre, inside the first stone's radius of 2.2.
    for (const glm::vec2& p : crowd) character(scene, {p.x, 0.3f, p.y}, 0.0f, kCrowdBlue);
    // Enemies wait ahead, facing the crowd: one beside the door's stone, one on the last stone.
    character(scene, {3.0f, 0.3f, 7.0f}, 180.0f, kEnemyRed);
    character(scene, {-1.0f, 0.3f, 14.0f}, 180.0f, kEnemyRed);

    // Midway between the first two stones: x is half of 1.5 and z half of 7.
    door(scene, {0.75f, 1.5f, 3.5f}, "+5");

    auto& ui = scene.createObject("UIRoot");
    ui.add<sl::Canvas>();
    // The bar hangs from the top edge: its centre 170 down and a height of 200 make it cover 70 to
    // 270 below the edge.
    auto& titleBar = uiChild(ui, "TitleBar", {0.5f, 1.0f}, {920.0f, 200.0f}, {0.0f, -170.0f});
    auto& bar = titleBar.owner().add<sl::Image>();
    bar.setSprite(sl::SpriteKind::RoundedRect);
    bar.setSliced(true);
    bar.setColor({0.1f, 0.17f, 0.36f, 0.88f});
    text(titleBar.owner(), "Stoneleap", 112.0f, {1.0f, 0.86f, 0.25f, 1.0f});

    auto& play = uiChild(ui, "PlayButton", {0.5f, 0.0f}, {560.0f, 170.0f}, {0.0f, 230.0f});
    auto& face = play.owner().add<sl::Image>();
    face.setSprite(sl::SpriteKind::RoundedRect);
    face.setSliced(true);
    face.setColor({0.16f, 0.76f, 0.34f, 1.0f});
    play.owner().add<sl::Button>();
    text(play.owner(), "PLAY", 92.0f, {1.0f, 1.0f, 1.0f, 1.0f});
}
