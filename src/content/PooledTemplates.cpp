/*
 * Builds the objects the game draws from its pools. A template pairs a pool name with a lambda
 * that dresses a root object, so the parts are made when the lambda runs and not when the template
 * function returns. Crowd members, enemies and archers start from person(), which has to run first
 * because the horns, cap and bow are hung on the body model it leaves at child 0. The boss
 * assembles its own larger body, while the blood, splash and rainbow templates are settings on a
 * single ParticleEffect. gamePools() finally wraps the templates in Pool records with their sizes.
 */
#include "content/PooledTemplates.h"

#include <glm/trigonometric.hpp>

#include "content/CharacterAnimation.h"
#include "content/ScreenLayout.h"
#include "crowd/CrowdMember.h"
#include "framework/NameCode.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/StableMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/BodyModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Image.h"
#include "presentation/HealthBarView.h"
#include "presentation/JumpTrail.h"
#include "presentation/TrailColors.h"
#include "world/Archer.h"
#include "world/ArcherArrow.h"
#include "world/Boss.h"
#include "world/Enemy.h"
#include "world/RecruitMark.h"

namespace sl {

namespace {

// Shared by the templates below so that sides stay consistent: enemies and archers both take kRed,
// and kBlue is also what crowdColor() hands out. The boss has its own purple.
const glm::vec4 kBlue{0.0f, 0.4f, 1.0f, 1.0f};
const glm::vec4 kRed{0.9f, 0.16f, 0.14f, 1.0f};
const glm::vec4 kGrey{0.75f, 0.75f, 0.75f, 1.0f};

// A person: body model as child 0 (its material is the one to recolour), a capsule standing on the
// object's origin with a hair of clearance so standing members do not rub the stone, a rigid body
// and the shared animation graph.
void person(SceneObject& root, const glm::vec4& color, float scale = 1.0f) {
    // The body goes on before anything else creates a child, which is what makes it child 0;
    // foeHorns(), recruitCap() and the archer's bow all look there.
    buildBodyModel(root, color);
    root.add<RigidBody>();
    // At scale 1 the capsule is 1.0 high and centred at 0.52, so its lower end sits 0.02 above the
    // origin. Radius, height and centre grow together, which keeps the gap in proportion. The
    // scale sizes the capsule alone; the body model is not given it.
    root.add<CapsuleCollider>(0.25f * scale, 1.0f * scale).setCenter({0, 0.52f * scale, 0});
    root.add<AnimationController>(personAnimation());
}

// A pale streak at waist height that follows a crowd member through its jump and fades behind it.
void jumpTrail(SceneObject& root) {
    // Hung on the root next to the body, not inside it, and created after person() so the model
    // keeps its place as child 0.
    SceneObject& streak = root.createChild("JumpTrail");
    streak.setLocalPosition({0, 0.6f, 0});
    streak.add<JumpTrail>();
    auto& trail = streak.add<TrailRenderer>();
    trail.time = 0.25f;
    trail.width = 0.18f;
    trail.setEnabled(false);  // asleep with its switch until the first take-off
    auto& colours = streak.add<TrailColors>();
    colours.setStartColor({0.75f, 0.9f, 1.0f, 1.0f});
    colours.setEndColor({0.3f, 0.6f, 1.0f, 1.0f});
}

// Horns on a foe's head: a foe is told from the crowd by its outline, not by its colour alone.
void foeHorns(SceneObject& root) {
    // Checks the child count before asking for child 0, and gives up quietly when there is no head
    // by that name: the foe is then simply built without horns.
    SceneObject* head = root.childCount() > 0 ? root.child(0).findChild(kBodyHeadName) : nullptr;
    if (!head) return;
    for (float side : {-1.0f, 1.0f}) {
        auto& horn = head->createChild("Horn");
        horn.setLocalPosition({0.1f * side, 0.16f, 0});
        // Mirrors the tilt with the side: the horn at x = 0.1 is rolled by -25 degrees and the one
        // at -0.1 by +25, so both tips lean outwards.
        horn.setLocalEulerAngles({0, 0, -25 * side});
        auto& look = horn.add<MeshRenderer>(MeshKind::Cone);
        look.meshScale = glm::vec3(0.1f, 0.22f, 0.1f);
        look.setColor({0.95f, 0.9f, 0.8f, 1.0f});
    }
}

// A flat, wide-brimmed cap, worn only while the member waits on a stone as a recruit.
void recruitCap(SceneObject& root) {
    SceneObject* head = root.childCount() > 0 ? root.child(0).findChild(kBodyHeadName) : nullptr;
    if (!head) return;
    auto& cap = head->createChild(kRecruitMarkName);
    // The brim is drawn by this object and the crown by its child, so this one switch hides or
    // shows the whole cap. It starts hidden because the same template also serves members who are
    // not waiting as recruits.
    cap.setOwnActive(false);
    const glm::vec4 colour{0.97f, 0.95f, 0.88f, 1.0f};
    auto& brim = cap.add<MeshRenderer>(MeshKind::Cylinder);
    brim.meshScale = {0.42f, 0.04f, 0.42f};
    brim.meshOffset = {0, 0.12f, 0};
    brim.setColor(colour);
    auto& crown = cap.createChild("Crown").add<MeshRenderer>(MeshKind::Cylinder);
    crown.meshScale = {0.22f, 0.12f, 0.22f};
    // The crown is raised by 0.18 against the brim's 0.12, so it rises out of the brim instead of
    // sinking into it.
    crown.meshOffset = {0, 0.18f, 0};
    crown.setColor(colour);
}

}  // namespace

// Lets code elsewhere match the exact blue the pooled members are built with, without a second
// copy of the value.
glm::vec4 crowdColor() {
    return kBlue;
}

Template crowdMemberTemplate(const std::string& name) {
    // The name is captured by value because the lambda is run after this call has ended. It also
    // picks the look: NameCode::gray gives a grey body with the Gray tag, and any other name gives
    // a blue crowd member. Both kinds get one hit point, a jump trail and a hidden cap.
    return {name, [name](SceneObject& root) {
                person(root, name == NameCode::gray ? kGrey : kBlue);
                root.setTag(name == NameCode::gray ? NameCode::Gray : NameCode::CrowdMember);
                root.add<CrowdMember>().hp = 1;
                jumpTrail(root);
                recruitCap(root);
            }};
}

Template enemyTemplate() {
    return {NameCode::enemy, [](SceneObject& root) {
                person(root, kRed);
                foeHorns(root);
                // Melee enemies and archers carry this same tag, so a check on the tag alone does
                // not tell them apart.
                root.setTag(NameCode::Enemy);
                root.add<Enemy>();
            }};
}

Template archerTemplate() {
    return {NameCode::archer, [](SceneObject& root) {
                person(root, kRed);
                foeHorns(root);
                root.setTag(NameCode::Enemy);
                // A bow in the left hand.
                auto parts = findBodyParts(root.child(0));
                // The bow is parented to the arm so that it follows the arm's animation. A body
                // without a left arm gets no bow, but the archer is still completed below.
                if (parts.armLeft) {
                    auto& bow = parts.armLeft->createChild("Bow");
                    bow.setLocalPosition({0, -0.3f, 0.08f});
                    auto& look = bow.add<MeshRenderer>(MeshKind::Cylinder);
                    look.meshScale = {0.04f, 0.55f, 0.04f};
                    look.setColor({0.45f, 0.28f, 0.12f, 1.0f});
                }
                auto& archer = root.add<Archer>();
                // Relies on person() having already added the controller to this root; moving this
                // above that call would leave nothing to find.
                archer.animator = root.find<AnimationController>();
            }};
}

Template arrowTemplate() {
    return {NameCode::arrow, [](SceneObject& root) {
                root.setTag(NameCode::arrow);
                auto& body = root.add<RigidBody>();
                // Kinematic, so gravity and collisions do not steer the arrow, and its collider is
                // a trigger, so it reports touches without pushing what it hits.
                body.setKinematic(true);
                root.add<CapsuleCollider>(0.08f, 0.6f).setTrigger(true);
                // Meshes stand along y; the arrow flies along its forward axis. Thick and pale,
                // with a red tail and a streak behind it: a hair-thin dark shaft went unseen
                // against the water until the crowd started to fall.
                auto& shaftObject = root.createChild("Shaft");
                // A quarter turn about x carries the mesh's y axis onto +z, the flight direction.
                // The head gets the same turn so the cone points forwards.
                shaftObject.setLocalEulerAngles({90, 0, 0});
                auto& shaft = shaftObject.add<MeshRenderer>(MeshKind::Cylinder);
                shaft.meshScale = {0.09f, 0.7f, 0.09f};
                shaft.setColor({0.93f, 0.86f, 0.7f, 1.0f});
                auto& headObject = root.createChild("Head");
                headObject.setLocalPosition({0, 0, 0.42f});
                headObject.setLocalEulerAngles({90, 0, 0});
                auto& head = headObject.add<MeshRenderer>(MeshKind::Cone);
                head.meshScale = {0.2f, 0.2f, 0.2f};
                head.setColor({0.25f, 0.25f, 0.28f, 1.0f});
                auto& tailObject = root.createChild("Fletching");
                tailObject.setLocalPosition({0, 0, -0.3f});
                auto& tail = tailObject.add<MeshRenderer>(MeshKind::Cube);
                tail.meshScale = {0.24f, 0.03f, 0.16f};
                tail.setColor({0.95f, 0.2f, 0.15f, 1.0f});
                auto& trail = root.add<TrailRenderer>();
                trail.time = 0.3f;
                trail.width = 0.16f;
                trail.minVertexDistance = 0.15f;
                // The alpha runs from 0.9 to 0, so the streak thins out to nothing at its far end
                // instead of stopping at a hard edge.
                trail.colorGradient = ColorGradient({1.0f, 0.95f, 0.85f, 0.9f}, {1.0f, 0.3f, 0.2f, 0.0f});
                root.add<ArcherArrow>().speed = 8;
            }};
}

namespace {

// What a level's dress may show besides the horns (BossDress picks and colours them): a crown on
// the head, and a club, a spear or an axe in the right hand, all hidden until dressed.
void bossDressParts(const BodyParts& parts) {
    // Makes one named, coloured-later part and returns it, so the caller can turn it or hang
    // further parts on it, as the spear does with its tip. The size goes into meshScale, not the
    // object's own scale, so a child is not squashed by a shaft only 0.03 wide.
    auto part = [](SceneObject& parent, const char* name, MeshKind kind, const glm::vec3& at,
                   const glm::vec3& scale) -> SceneObject& {
        auto& o = parent.createChild(name);
        o.setLocalPosition(at);
        o.add<MeshRenderer>(kind).meshScale = scale;
        return o;
    };
    if (parts.head) {
        auto& crown = part(*parts.head, "Crown", MeshKind::Cylinder, {0, 0.13f, 0}, {0.24f, 0.07f, 0.24f});
        for (int i = 0; i < 5; ++i) {
            // Five points at 72 degree steps (0, 72, 144, 216, 288) close the circle evenly, at
            // 0.1 from the crown's centre.
            const float a = glm::radians(72.0f * static_cast<float>(i));
            part(crown, "Point", MeshKind::Cone, {0.1f * math::sin(a), 0.06f, 0.1f * math::cos(a)},
                 {0.05f, 0.08f, 0.05f});
        }
        // Switching off the crown object hides its five points too, since they are its children.
        // The weapons below work the same way with the tip and the blade.
        crown.setOwnActive(false);
    }
    if (parts.armRight) {
        auto& club =
            part(*parts.armRight, "Club", MeshKind::Capsule, {0, -0.42f, 0.12f}, {0.1f, 0.18f, 0.1f});
        club.setLocalEulerAngles({70, 0, 0});
        auto& spear =
            part(*parts.armRight, "Spear", MeshKind::Cylinder, {0, -0.38f, 0.05f}, {0.03f, 1.2f, 0.03f});
        part(spear, "Tip", MeshKind::Cone, {0, 0.66f, 0}, {0.08f, 0.16f, 0.08f});
        auto& axe =
            part(*parts.armRight, "Axe", MeshKind::Cylinder, {0, -0.4f, 0.05f}, {0.035f, 0.7f, 0.035f});
        part(axe, "Blade", MeshKind::Cube, {0, 0.28f, 0.09f}, {0.03f, 0.18f, 0.16f});
        for (SceneObject* weapon : {&club, &spear, &axe}) weapon->setOwnActive(false);
    }
}

}  // namespace

Template bossTemplate() {
    return {NameCode::boss, [](SceneObject& root) {
                constexpr float kScale = 2.4f;
                auto parts = buildBodyModel(root, {0.55f, 0.2f, 0.6f, 1.0f});
                // Only the model is scaled, so parts hung on the head or arms grow with it: a horn
                // offset of 0.1 becomes 0.24. Whatever sits directly on the root, such as the
                // collider and the health bar, has to multiply by kScale itself.
                parts.model->setLocalScale(glm::vec3(kScale));
                // Horns make it a monster.
                for (float side : {-1.0f, 1.0f}) {
                    auto& horn = parts.head->createChild("Horn");
                    horn.setLocalPosition({0.1f * side, 0.14f, 0});
                    horn.setLocalEulerAngles({0, 0, -25 * side});
                    auto& look = horn.add<MeshRenderer>(MeshKind::Cone);
                    look.meshScale = glm::vec3(0.1f, 0.2f, 0.1f);
                    look.setColor({0.95f, 0.9f, 0.8f, 1.0f});
                }
                bossDressParts(parts);
                auto& body = root.add<RigidBody>(20.0f);
                body.setKinematic(true);
                // The same proportions as person(), worked out for 2.4: radius 0.6, height 2.4 and
                // centre 1.248, which leaves 0.048 below the capsule.
                root.add<CapsuleCollider>(0.25f * kScale, 1.0f * kScale).setCenter({0, 0.52f * kScale, 0});
                root.add<AnimationController>(personAnimation());
                // The health bar over its head.
                auto& bar = root.createChild("HealthBar");
                // 1.12 * 2.4 + 0.35 puts the bar about 3.04 above the boss's origin. The 0.35 is a
                // fixed margin that does not grow with the scale.
                bar.setLocalPosition({0, 1.12f * kScale + 0.35f, 0});
                auto& hp = bar.add<Image>();
                // Keeps the image from catching pointer input meant for the game.
                hp.setPointerTarget(false);
                hp.setFillMethod(FillMethod::Horizontal);
                auto& back = bar.add<MeshRenderer>(MeshKind::Cube);
                back.meshScale = {1.7f, 0.26f, 0.05f};
                back.setColor({0.1f, 0.1f, 0.12f, 1.0f});
                back.material->unlit = true;
                auto& fill = bar.createChild("Fill");
                auto& fillLook = fill.add<MeshRenderer>(MeshKind::Cube);
                // Slightly deeper than the backing, 0.06 against 0.05, so its faces stand 0.005
                // proud on either side and the two do not flicker through each other. Being 0.1
                // narrower leaves a dark rim.
                fillLook.meshScale = {1.6f, 0.18f, 0.06f};
                fillLook.setColor({0.95f, 0.2f, 0.2f, 1.0f});
                fillLook.material->unlit = true;
                auto& view = bar.add<HealthBarView>();
                // The boss and the view are given the same Image, which links the boss's health to
                // the cube that is drawn, without either knowing the other.
                view.source = &hp;
                view.fill = &fill;
                auto& boss = root.add<Boss>();
                boss.hpBar = &hp;
                boss.hp = 10;
                boss.attackTime = 1.2f;
                boss.radius = 1.2f;
            }};
}

Template bloodTemplate(const std::string& name, bool burst, bool red) {
    // The two flags are independent: red picks the side's colour, burst picks between a quick
    // spray and a lingering splash. They are copied into the lambda because it outlives this call.
    return {name, [burst, red](SceneObject& root) {
                auto& fx = root.add<ParticleEffect>();
                fx.playOnActivate = true;
                fx.duration = burst ? 0.3f : 0.5f;
                const glm::vec4 colour =
                    red ? glm::vec4(0.85f, 0.08f, 0.06f, 1.0f) : glm::vec4(0.1f, 0.45f, 1.0f, 1.0f);
                auto& c = fx.config;
                c.startColorA = colour;
                // Multiplying the whole vector scales alpha as well, so the second colour is both
                // darker and a little see-through, with alpha 0.8.
                c.startColorB = colour * 0.8f;
                if (burst) {
                    c.bursts = {{0.0f, 16}};
                    c.shape = EmitShape::Sphere;
                    c.speedMin = 1.5f;
                    c.speedMax = 3.5f;
                    c.lifetimeMin = 0.25f;
                    c.lifetimeMax = 0.45f;
                    c.sizeMin = 0.08f;
                    c.sizeMax = 0.16f;
                    c.gravity = 1.0f;
                } else {
                    // The splash left on the ground: a few slow, large drops that lie a moment
                    // and fade away, so a stone fought over does not stay spattered for the rest
                    // of the level.
                    c.bursts = {{0.0f, 6}};
                    c.shape = EmitShape::Sphere;
                    c.shapeRadius = 0.25f;
                    c.speedMin = 0.0f;
                    c.speedMax = 0.2f;
                    c.lifetimeMin = 2.5f;
                    c.lifetimeMax = 3.5f;
                    c.sizeMin = 0.2f;
                    c.sizeMax = 0.35f;
                    // White colour keys leave the start colour as it is; only alpha changes. It
                    // holds until 45% of the life, so a drop that lasts 3 seconds starts to fade
                    // at 1.35 seconds.
                    c.colorOverLife.setKeys({{0.0f, glm::vec3(1.0f)}},
                                            {{0.0f, 1.0f}, {0.45f, 1.0f}, {1.0f, 0.0f}});
                }
            }};
}

Template waterSplashTemplate() {
    return {
        NameCode::WaterSplash, [](SceneObject& root) {
            auto& fx = root.add<ParticleEffect>();
            fx.playOnActivate = true;
            fx.duration = 0.2f;
            auto& c = fx.config;
            // White spray thrown up around the point, falling back within half a second.
            c.bursts = {{0.0f, 36}};
            c.shape = EmitShape::Cone;
            c.coneAngle = 35;
            c.shapeRadius = 0.2f;
            c.speedMin = 2.5f;
            c.speedMax = 4.5f;
            c.lifetimeMin = 0.4f;
            c.lifetimeMax = 0.6f;
            c.sizeMin = 0.16f;
            c.sizeMax = 0.3f;
            c.gravity = 1.0f;
            c.startColorA = {1.0f, 1.0f, 1.0f, 0.95f};
            c.startColorB = {0.75f, 0.92f, 1.0f, 0.9f};
            // Stays opaque for the first 70% of the life: a drop of 0.6 seconds begins to fade at
            // 0.42.
            c.colorOverLife.setKeys({{0.0f, glm::vec3(1.0f)}}, {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
        }};
}

Template rainbowTemplate() {
    return {NameCode::PoolRainBowParticle, [](SceneObject& root) {
                auto& fx = root.add<ParticleEffect>();
                fx.playOnActivate = true;
                fx.duration = 2.2f;
                auto& c = fx.config;
                // A narrow stream for the first second, so the arc stands out; every drop runs
                // through the colours of the rainbow as it flies, and all are gone before the
                // effect is put away.
                c.bursts.clear();
                // Twenty bursts of 6 make 120 drops, released from 0 to 0.95 seconds. The last can
                // live 1.2 seconds more, to 2.15, just inside the duration of 2.2. Lengthening the
                // stream or the lifetimes means raising the duration too.
                for (int i = 0; i < 20; ++i) c.bursts.push_back({0.05f * static_cast<float>(i), 6});
                c.speedMin = 7.0f;
                c.speedMax = 7.6f;
                c.coneAngle = 5;
                c.shapeRadius = 0.15f;
                c.lifetimeMin = 1.0f;
                c.lifetimeMax = 1.2f;
                c.sizeMin = 0.16f;
                c.sizeMax = 0.2f;
                c.gravity = 0.55f;
                c.colorOverLife.setKeys({{0.0f, {1.0f, 0.15f, 0.15f}},
                                         {0.2f, {1.0f, 0.6f, 0.1f}},
                                         {0.4f, {1.0f, 0.95f, 0.2f}},
                                         {0.6f, {0.2f, 0.85f, 0.3f}},
                                         {0.8f, {0.2f, 0.5f, 1.0f}},
                                         {1.0f, {0.6f, 0.3f, 0.95f}}},
                                        {{0.0f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
            }};
}

std::vector<std::shared_ptr<Pool>> gamePools() {
    std::vector<std::shared_ptr<Pool>> pools;
    // Wraps a template in a record of its own and appends it. The template is taken by value and
    // moved on, so the temporaries passed below are not copied again.
    auto add = [&](Template t, int size) {
        auto p = std::make_shared<Pool>();
        p->setObjectTemplate(std::move(t));
        p->size = size;
        p->repeat = true;
        pools.push_back(std::move(p));
    };
    // The same builder fills two pools; the name passed in decides which kind of member each one
    // holds.
    add(crowdMemberTemplate(NameCode::PoolCharacter), 24);
    add(crowdMemberTemplate(NameCode::gray), 8);
    add(enemyTemplate(), 12);
    add(archerTemplate(), 4);
    add(bossTemplate(), 1);
    add(arrowTemplate(), 6);
    // In these four, the 1 names are sprays (burst true) and the 2 names are ground splashes
    // (burst false); the last flag must agree with the colour in the name.
    add(bloodTemplate(NameCode::Blood_1_blue, true, false), 6);
    add(bloodTemplate(NameCode::Blood_2_blue, false, false), 6);
    add(bloodTemplate(NameCode::Blood_1_red, true, true), 6);
    add(bloodTemplate(NameCode::Blood_2_red, false, true), 6);
    add(rainbowTemplate(), 2);
    add(waterSplashTemplate(), 12);
    add(uiMoneyTemplate(), 10);
    return pools;
}

}  // namespace sl
