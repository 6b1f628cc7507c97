// A small world for crowd tests: the managers, a pool of plain characters, a crowd root with its
// two formation rings, and the crowd controller with its arc, aim marker and follow marker.
#pragma once

#include <gtest/gtest.h>

#include "crowd/AimArc.h"
#include "crowd/AimMarker.h"
#include "crowd/CrowdController.h"
#include "crowd/CrowdMember.h"
#include "crowd/CrowdRoster.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "framework/AudioManager.h"
#include "framework/DataStore.h"
#include "framework/EventCenter.h"
#include "framework/EventCode.h"
#include "framework/LevelFailedPanel.h"
#include "framework/ManagerRegistry.h"
#include "framework/NameCode.h"
#include "framework/PayoutPanel.h"
#include "framework/PoolManager.h"
#include "framework/UIManager.h"
#include "framework/VibratorManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/TweenEngine.h"

using namespace sl;

// The result panels as the game manager and the crowd reach them: by their roles.
class NextLevelPanel : public BaseUIManager, public PayoutPanel {
  public:
    // Stays -1 until the panel is asked to show, so a test can tell never shown from shown for 0
    // survivors.
    int shownFor = -1;
    void showPayoutFor(int survivors) override { shownFor = survivors; }
};
// Adds nothing of its own. It needs both bases so that the UI manager can hold it as a panel while
// the game finds it by its role.
class RestartPanel : public BaseUIManager, public LevelFailedPanel {};

// SetUp leaves the world wired but idle: the roster has no members and the level is not started. A
// derived fixture sets crowdTuning, calls CrowdFixture::SetUp(), then creates members with
// roster->create() and, if it needs play, calls game->gameStart(). In that order an empty crowd
// never meets a running level.
class CrowdFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Services go in before the managers and crowd objects, so components built further down
        // can already find them.
        scene.addService<sl::Input>();
        scene.addService<sl::PhysicsWorld>();
        scene.addService<sl::TweenEngine>(scene.clock());
        scene.addService<sl::HapticsService>();
        scene.instantiate(sl::Template{"Managers", [](sl::SceneObject& root) {
                                           root.add<ManagerRegistry>();
                                           root.createChild("EventCenter").add<EventCenter>();
                                           root.createChild("GameManager").add<GameManager>();
                                           auto& levels =
                                               root.createChild("LevelManager").add<LevelManager>();
                                           // One level whose template builds nothing, so the crowd
                                           // stands in an otherwise empty world.
                                           levels.levels = {sl::Template{"Level", {}}};
                                           root.createChild("Audio").add<AudioManager>();
                                           root.createChild("Vibrator").add<VibratorManager>();
                                           auto& pools = root.createChild("Pools").add<PoolManager>();
                                           // Only the character pool exists here. A test that
                                           // needs more, such as the blood effects, registers them
                                           // itself through PoolManager::initialize().
                                           pools.pools_ = {pool(NameCode::PoolCharacter)};
                                       }});
        scene.instantiate(sl::Template{"UI", [](sl::SceneObject& root) {
                                           root.add<UIManager>();
                                           root.createChild("Next").add<NextLevelPanel>();
                                           root.createChild("Restart").add<RestartPanel>();
                                       }});
        auto& crowdRoot = scene.createObject("Crowd");
        roster = &buildRoster(crowdRoot);
        auto& ctrlObject = scene.createObject("CrowdCtrl");
        ctrlObject.createChild("Arrow").add<AimArc>();
        auto& marker = ctrlObject.createChild("AimMarker");
        // The marker rests two units ahead of the crowd at the origin. Aim tests count from there:
        // at 0.01 units a pixel, a drag of 100 pixels takes z from 2 to 3.
        marker.setLocalPosition({0, 0, 2});
        aim = &marker.add<AimMarker>();
        marker.add<sl::RigidBody>().setKinematic(true);
        marker.add<sl::SphereCollider>(0.3f);
        ctrlObject.createChild("Follow");
        ctrl = &ctrlObject.add<CrowdController>(crowdTuning);
        // The link runs both ways: the controller gets the roster and marker here, and the roster
        // gets its controller on the next line.
        ctrl->lead(roster, aim);
        roster->crowdCtrl = ctrl;
        game = &ManagerRegistry::getManager<GameManager>();
    }
    // Static because the manager template's lambda captures nothing and so has no object to call
    // it on.
    static std::shared_ptr<Pool> pool(const std::string& name) {
        auto p = std::make_shared<Pool>();
        p->setObjectTemplate(
            sl::Template{name, [](sl::SceneObject& o) {
                             o.setTag(NameCode::CrowdMember);
                             o.add<sl::RigidBody>();
                             o.add<sl::CapsuleCollider>(0.25f, 1.0f).setCenter({0, 0.52f, 0});
                             // Made inside the builder, so each character has a graph of its own
                             // and shares no flags with the others. With a single state and no
                             // transitions, setting a flag never leaves Idle.
                             auto graph = std::make_shared<sl::AnimationGraph>();
                             for (const char* b : {"Run", "Jump", "win", "OnAttack", "die"})
                                 graph->addBool(b);
                             graph->addState("Idle", std::make_shared<sl::AnimationClip>("idle", 1.0f));
                             o.add<sl::AnimationController>(graph);
                             o.add<CrowdMember>();
                         }});
        p->size = 4;
        p->repeat = true;
        return p;
    }

    // The root must come without children, since the rings are picked up below by their index.
    CrowdRoster& buildRoster(sl::SceneObject& root) {
        for (const char* name : {"Ring1", "Ring2"}) {
            auto& ring = root.createChild(name);
            // Slots differ by position: x is the index, z is 1 for Ring1 and 2 for Ring2, so the
            // third slot of Ring2 is at (2, 0, 2).
            for (int i = 0; i < 7; ++i)  // a seventh child is ignored
                ring.createChild("Slot").setLocalPosition(
                    {static_cast<float>(i), 0, name[4] == '1' ? 1.0f : 2.0f});
        }
        auto& people = root.add<CrowdRoster>();
        people.innerRingRoot = &root.child(0);
        people.outerRingRoot = &root.child(1);
        // Both lists are emptied and both roots set before init() runs, so it starts from these
        // rings alone.
        people.innerRing.clear();
        people.outerRing.clear();
        people.init();
        return people;
    }

    // Time moves only through here, in fixed steps: 30 frames are half a second, and 59 stop just
    // short of a whole one.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0 / 60);
    }
    // Empty entries in the roster are skipped, and a member counts by its own active flag.
    int active() const {
        int n = 0;
        for (const auto& m : roster->members) n += m && m->ownActive() ? 1 : 0;
        return n;
    }

    sl::Scene scene;
    // What the controller is built with; a fixture may change it before SetUp.
    CrowdTuning crowdTuning;
    // These four are null until SetUp and point at objects the scene owns, so they must not be
    // deleted or used after it.
    CrowdRoster* roster = nullptr;
    CrowdController* ctrl = nullptr;
    AimMarker* aim = nullptr;
    GameManager* game = nullptr;
};
