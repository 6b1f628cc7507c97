// Game phases: registration on the first frame, switching, and what switching logs.
#include <gtest/gtest.h>

#include "framework/ProcessManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

struct Phase : BaseProcess {
    int entered = 0, left = 0, updates = 0;
    void enterProcess(const std::any& p) override {
        BaseProcess::enterProcess(p);
        ++entered;
    }
    void leaveProcess() override { ++left; }
    void onUpdate(float dt) override {
        EXPECT_EQ(dt, 1.0f);
        ++updates;
    }
};

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sl::Log::setSink([this](std::string_view l) { log.emplace_back(l); });
        manager = &scene.createObject("manager").add<ProcessManager>();
    }
    // Before the scene, so the run's log sink never outlives it.
    std::vector<std::string> log;
    sl::Scene scene;
    ProcessManager* manager;
};

TEST_F(ProcessTest, SwitchingBeforeRegistrationFindsNothing) {
    auto& phase = scene.createObject("phase").add<Phase>();
    EXPECT_FALSE(manager->setCurrentProcess(PhaseId::None));
    EXPECT_EQ(log, (std::vector<std::string>{"process: SetCurrentProcess is null:None"}));
    scene.frame(1.0 / 60);  // first frame: it registers
    EXPECT_TRUE(manager->setCurrentProcess(PhaseId::None));
    EXPECT_EQ(phase.entered, 1);
    EXPECT_EQ(manager->currentProcess.get(), &phase);
    // Switching to the current phase changes nothing.
    EXPECT_FALSE(manager->setCurrentProcess(PhaseId::None));
    EXPECT_EQ(phase.entered, 1);
    EXPECT_EQ(phase.left, 0);
    // The current phase is updated by its own frame hook and by the manager's.
    phase.updates = 0;
    scene.frame(1.0 / 60);
    EXPECT_EQ(phase.updates, 2);
}

TEST_F(ProcessTest, DuplicateIdentifierKeepsTheFirstAndLogsOnce) {
    auto& first = scene.createObject("a").add<Phase>();
    scene.createObject("b").add<Phase>();
    scene.frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "process: processMap have the same key:None"), 1);
    manager->setCurrentProcess(PhaseId::None);
    EXPECT_EQ(manager->currentProcess.get(), &first);
}

TEST_F(ProcessTest, EnteringPointsTheCameraAtThePhaseTarget) {
    glm::vec3 followed(0);
    BaseProcess::setCameraFollow([&](const glm::vec3& p) { followed = p; });
    auto& phase = scene.createObject("phase").add<Phase>();
    auto& target = scene.createObject("target");
    target.setPosition({3, 0, 9});
    phase.cameraFollowTarget = &target;
    scene.frame(1.0 / 60);
    manager->setCurrentProcess(PhaseId::None);
    EXPECT_EQ(followed, glm::vec3(3, 0, 9));
    EXPECT_EQ(log.back(), "process: nextProcess\xEF\xBC\x9A" + phase.className());
}

}  // namespace
