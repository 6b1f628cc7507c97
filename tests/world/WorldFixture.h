// A small world for the level-world tests: the managers the world reaches, tiny pooled templates
// (enemy, archer, recruit, member, boss, arrow, the four blood effects), a crowd roster, and
// helpers to build stones and finishes with the marker layouts the world relies on.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "crowd/CrowdController.h"
#include "crowd/CrowdMember.h"
#include "crowd/CrowdRoster.h"
#include "flow/GameManager.h"
#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PoolManager.h"
#include "framework/VibratorManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "world/Archer.h"
#include "world/ArcherArrow.h"
#include "world/Boss.h"
#include "world/Enemy.h"
#include "world/FinishPlatform.h"
#include "world/Stone.h"

using namespace sl;

namespace world_test {

// Declares the boolean parameters by name and adds no states or clips, so a controller using this
// graph has flags to set but nothing to play.
inline std::shared_ptr<const sl::AnimationGraph> characterGraph() {
    auto graph = std::make_shared<sl::AnimationGraph>();
    for (const char* name : {"Run", "Jump", "win", "OnAttack", "die"}) graph->addBool(name);
    return graph;
}

// A body that stands where it is put: no gravity, so nothing needs a floor.
inline sl::RigidBody& standingBody(sl::SceneObject& o) {
    auto& body = o.add<sl::RigidBody>();
    body.setAffectedByGravity(false);
    // Returned so that the boss and arrow templates can go on to make the body kinematic.
    return body;
}

// Shared base of enemies, archers, recruits and members. The capsule's centre is at half its
// height of 1.6, which puts the root's origin at the feet.
inline void characterParts(sl::SceneObject& root, const std::string& tag) {
    root.setTag(tag);
    standingBody(root);
    root.add<sl::CapsuleCollider>(0.3f, 1.6f).setCenter({0.0f, 0.8f, 0.0f});
    // Must stay the first child: the recruit tests reach the colour through child(0).
    root.createChild("model").add<sl::MeshRenderer>();
    root.add<sl::AnimationController>(characterGraph());
}

// Both variants carry the Enemy tag and differ only in their component. The flag is captured by
// value because the builder runs after this function has returned.
inline sl::Template enemyTemplate(const std::string& name, bool archer) {
    return {name, [archer](sl::SceneObject& root) {
                // Has to come first, since the archer branch looks up the animation controller
                // that this call adds.
                characterParts(root, NameCode::Enemy);
                if (archer)
                    root.add<Archer>().animator = root.find<sl::AnimationController>();
                else
                    root.add<Enemy>();
            }};
}

// Serves the recruit and character pools as well as member(), which replaces the hp of 1 with its
// own value.
inline sl::Template characterTemplate(const std::string& name) {
    return {name, [](sl::SceneObject& root) {
                characterParts(root, NameCode::CrowdMember);
                root.add<CrowdMember>().hp = 1;
            }};
}

inline sl::Template bossTemplate() {
    return {NameCode::boss, [](sl::SceneObject& root) {
                root.setTag("Boss");
                standingBody(root).setKinematic(true);
                root.add<sl::CapsuleCollider>(0.8f, 3.0f).setCenter({0.0f, 1.5f, 0.0f});
                root.add<sl::AnimationController>(characterGraph());
                auto& boss = root.add<Boss>();
                // The bar's image sits on a child of the boss, so the pointer refers to an object
                // in the boss's own hierarchy.
                boss.hpBar = &root.createChild("hpBar").add<sl::Image>();
            }};
}

inline sl::Template arrowTemplate() {
    return {NameCode::arrow, [](sl::SceneObject& root) {
                root.setTag(NameCode::arrow);
                standingBody(root).setKinematic(true);
                // As a trigger the arrow reports overlaps without pushing what it touches.
                root.add<sl::SphereCollider>(0.1f).setTrigger(true);
                root.add<ArcherArrow>().speed = 8;
            }};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own scene, empty
// pools and an empty roster. The helpers need SetUp to have run, because they use the pointers it
// fills.
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sl::Log::setEnabled(false);
        // The services are added before the managers and the crowd, so they are already in the
        // scene when those objects are built.
        scene.addService<sl::PhysicsWorld>();
        tweens = &scene.addService<sl::TweenEngine>(scene.clock());
        haptics = &scene.addService<sl::HapticsService>();
        scene.instantiate(
            sl::Template{"Managers", [](sl::SceneObject& root) {
                             root.add<ManagerRegistry>();
                             root.createChild("EventCenter").add<EventCenter>();
                             // Only its state is read and written here: its outcome
                             // sequences (panels, effects) stay out of the way.
                             root.createChild("GameManager").add<GameManager>().setEnabled(false);
                             root.createChild("AudioManager").add<AudioManager>();
                             root.createChild("VibratorManager").add<VibratorManager>();
                             // The pools are assigned while the object is being built, so they are
                             // in place before the first frame.
                             root.createChild("Pools").add<PoolManager>().pools_ = pools();
                         }});
        // The lookup works only once the managers above have been instantiated.
        game = &ManagerRegistry::getManager<GameManager>();
        crowdRoot = &scene.createObject("Crowd");
        roster = &crowdRoot->add<CrowdRoster>();
    }

    // Makes one pool per template. A test that spawns from another pool name needs its template
    // added here.
    static std::vector<std::shared_ptr<Pool>> pools() {
        std::vector<sl::Template> templates = {enemyTemplate(NameCode::enemy, false),
                                               enemyTemplate(NameCode::archer, true),
                                               characterTemplate(NameCode::gray),
                                               characterTemplate(NameCode::PoolCharacter),
                                               bossTemplate(),
                                               arrowTemplate()};
        // The blood effects are bare objects: tests can count them, but they draw nothing.
        for (const std::string& effect :
             {NameCode::Blood_1_red, NameCode::Blood_2_red, NameCode::Blood_1_blue, NameCode::Blood_2_blue})
            templates.push_back({effect, [](sl::SceneObject&) {}});
        std::vector<std::shared_ptr<Pool>> out;
        for (auto& t : templates) {
            auto pool = std::make_shared<Pool>();
            // The template is moved out, so the entries of templates must not be used after this
            // loop.
            pool->setObjectTemplate(std::move(t));
            // Nothing is made in advance, which lets tests read runTimeSize() as the number of
            // copies spawned, with 0 for an untouched pool.
            pool->size = 0;
            pool->repeat = true;
            out.push_back(pool);
        }
        return out;
    }

    // Steps the scene by a fixed sixtieth of a second, so results do not depend on how fast the
    // test runs.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
    }
    // Rounds to the nearest whole frame: 0.99 s is 59.4 steps and runs 59. Plain truncation could
    // lose a frame when the product lands just below a whole number.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    // Frames until `done` holds (checked after each frame); the game time then, or -1 if it never did.
    double runUntil(const std::function<bool()>& done, double maxSeconds) {
        // A limit of 2 s allows up to 120 frames. The condition is not tested before the first
        // one, so a condition that already holds still costs a frame, and a limit of 0 returns -1
        // at once.
        for (int i = 0; i < std::lround(maxSeconds * 60); ++i) {
            scene.frame(1.0 / 60);
            if (done()) return scene.clock().time();
        }
        return -1;
    }

    // The live, active copies a pool has handed out.
    int activeCopies(const std::string& pool) {
        int n = 0;
        // Queue entries can be null, so the pointer is tested first. Copies waiting to be
        // destroyed are left out.
        for (const auto& o : PoolManager::get(pool).queue)
            if (o && o->ownActive() && !o->destroyPending()) ++n;
        return n;
    }
    // Unlike activeCopies(), this keeps copies that are still active but waiting to be destroyed,
    // so the two can differ. The pointers returned do not own the objects.
    std::vector<sl::SceneObject*> liveCopies(const std::string& pool) {
        std::vector<sl::SceneObject*> out;
        for (const auto& o : PoolManager::get(pool).queue)
            if (o && o->ownActive()) out.push_back(o.get());
        return out;
    }
    std::size_t vibrations() const { return haptics->recorder().count(); }

    // A crowd member with its own collider, listed in the roster.
    CrowdMember& member(const glm::vec3& at, int hp = 1) {
        // Instantiated straight from the template and not taken from a pool, so pool counts are
        // unaffected.
        sl::SceneObject& o = scene.instantiate(characterTemplate("member"));
        o.setPosition(at);
        auto& c = *o.find<CrowdMember>();
        c.hp = hp;
        c.parent = roster;
        // Members are listed in the order of the calls, which is the roster order that breaks ties
        // between archer targets.
        roster->members.emplace_back(&o);
        return c;
    }

    // A plain listed member: a position and an active flag, nothing else.
    sl::SceneObject& marker(const glm::vec3& at) {
        sl::SceneObject& o = scene.createObject("m");
        o.setPosition(at);
        roster->members.emplace_back(&o);
        return o;
    }

    // A stone at `at`: a box collider tagged "Land" whose top is at the stone's height, ring holders
    // as children 0 and 1 (six markers each, plus one extra that must be ignored), then one slot
    // marker per entry of `slots` (local positions).
    Stone& stone(const glm::vec3& at, const std::vector<glm::vec3>& slots, const StoneTuning& tuning = {}) {
        // The slots and tuning are copied into the builder, while this is captured to reach the
        // roster, so SetUp must have run.
        sl::Template t{
            "Stone", [this, slots, tuning](sl::SceneObject& root) {
                root.setTag(NameCode::Land);
                // The box is 1 high and centred 0.5 below the origin, so it spans -1 to 0 in local
                // height.
                root.add<sl::BoxCollider>(glm::vec3(6.0f, 1.0f, 6.0f)).setCenter({0.0f, -0.5f, 0.0f});
                // The holders are created before the slots because the child order matters: rings
                // are children 0 and 1, and slots start at child 2.
                for (int ring = 0; ring < 2; ++ring) {
                    auto& holder = root.createChild("ring" + std::to_string(ring + 1));
                    for (int i = 0; i < 7; ++i) {
                        // The step is 60 degrees in radians. On the second ring, marker 3 is at
                        // 180 degrees, or about (-2, 0, 0); marker 6 comes full circle onto marker
                        // 0.
                        const float a = static_cast<float>(i) * 1.0471976f;
                        const float r = ring == 0 ? 1.0f : 2.0f;
                        holder.createChild("dir" + std::to_string(i))
                            .setLocalPosition({r * std::cos(a), 0.0f, r * std::sin(a)});
                    }
                }
                for (std::size_t i = 0; i < slots.size(); ++i)
                    root.createChild("slot" + std::to_string(i)).setLocalPosition(slots[i]);
                // Added after the rings and slot markers, so the children it reads already exist.
                auto& s = root.add<Stone>(tuning);
                s.faceCrowd(roster);
            }};
        // The place is passed in here and not set afterwards, because the landing slots are world
        // positions and tests read them as soon as this returns. The quaternion is the identity, w
        // first.
        return *scene.instantiate(t, nullptr, at, glm::quat(1, 0, 0, 0)).find<Stone>();
    }

    // Owns the objects and services that the pointers below refer to, so none of them may be used
    // after the scene is gone.
    sl::Scene scene;
    sl::TweenEngine* tweens = nullptr;
    sl::HapticsService* haptics = nullptr;
    GameManager* game = nullptr;
    sl::SceneObject* crowdRoot = nullptr;
    CrowdRoster* roster = nullptr;
};

// Gives the unsigned angle in degrees, ignoring height: 0 when facing the target, 180 when facing
// away. The target must be horizontally apart from the object, since a zero vector cannot be
// normalized.
inline float horizontalAngleTo(const sl::SceneObject& o, const glm::vec3& target) {
    glm::vec3 to = target - o.position();
    to.y = 0;
    glm::vec3 f = o.forward();
    f.y = 0;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would give
    // NaN; the clamp prevents that.
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(to), glm::normalize(f)), -1.0f, 1.0f)));
}

}  // namespace world_test
