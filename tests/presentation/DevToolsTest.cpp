// Development aids: the screenshot and pause keys (only with development aids on) and the pointer
// picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "PresentationFixture.h"
#include "framework/DevMode.h"
#include "presentation/DevScreenshot.h"
#include "presentation/GameCursor.h"

using namespace sl;

namespace {

namespace fs = std::filesystem;

// Drives the screenshot and pause keys and the pointer picture through a headless Stage, with a
// fake capture function in place of a real screen grab. SetUp points the settings shared by all
// DevScreenshot objects at a fresh temporary folder and records each path asked for, so a test
// reads results from that list, from the disk and from the stage's log. Key tests switch DevMode
// on before pressing a key, while the failure test calls shoot() directly. The cursor test
// collects pictures through a callback instead.
class ScreenShotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("stoneleap-shots-" + DevScreenshot::newIdentifier());
        DevScreenshot::settings().dataPath = folder.string();
        DevScreenshot::settings().capture = [this](const std::string& path) {
            captured.push_back(path);
            // An ofstream makes no folders, so the file appears only if the shot created its
            // folder before calling capture.
            std::ofstream(path) << "png";
            return captureWorks;
        };
        shot = &stage.scene.createObject("Dev").add<DevScreenshot>();
        shot->usingSingleScreenShot = true;
    }
    void TearDown() override { fs::remove_all(folder); }

    Stage stage;
    DevScreenshot* shot = nullptr;
    fs::path folder;
    std::vector<std::string> captured;
    bool captureWorks = true;
};

TEST_F(ScreenShotTest, KeysDoNothingWithoutDevelopmentAids) {
    stage.key(sl::Key::P);
    stage.key(sl::Key::Space);
    EXPECT_TRUE(captured.empty());
    EXPECT_FLOAT_EQ(stage.scene.clock().timeScale(), 1);
}

TEST_F(ScreenShotTest, SpaceFreezesTimeAndAResumesIt) {
    DevMode::set(true);
    stage.key(sl::Key::Space);
    EXPECT_FLOAT_EQ(stage.scene.clock().timeScale(), 0);
    // Exact equality is meant here: at time scale 0 the five frames must add nothing to the clock.
    const double frozen = stage.now();
    stage.frames(5);
    EXPECT_EQ(stage.now(), frozen);
    stage.key(sl::Key::A);
    EXPECT_FLOAT_EQ(stage.scene.clock().timeScale(), 1);
}

TEST_F(ScreenShotTest, ShotKeyWritesIntoAFolderPerScreenSize) {
    DevMode::set(true);
    stage.key(sl::Key::P);
    ASSERT_EQ(captured.size(), 1u);
    const fs::path path(captured[0]);
    EXPECT_EQ(path.parent_path(), folder / "Stoneleap_Screenshot" / "540x960");
    EXPECT_TRUE(fs::is_directory(path.parent_path()));
    const std::string file = path.filename().string();
    // The name is the screen size followed by a random (version 4) UUID: the fixed 4 and the
    // [89ab] digit are its version and variant marks.
    EXPECT_TRUE(
        std::regex_match(file, std::regex("540x960_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                          "[0-9a-f]{12}\\.png")))
        << file;
    EXPECT_TRUE(stage.logged("screenshot: ***Screenshot" + file + "***"));
    // A second shot lands beside it under a new name.
    stage.key(sl::Key::P);
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_NE(captured[0], captured[1]);

    // With the flag off the key takes no picture, so the count stays at two.
    shot->usingSingleScreenShot = false;
    stage.key(sl::Key::P);
    EXPECT_EQ(captured.size(), 2u);
}

TEST_F(ScreenShotTest, FailuresAreWarnedAndNothingIsClaimed) {
    captureWorks = false;
    EXPECT_EQ(shot->shoot(), "");
    EXPECT_TRUE(stage.logged("could not write"));
    EXPECT_FALSE(stage.logged("***Screenshot"));

    // A file where the folder should be: no capture at all.
    captureWorks = true;
    captured.clear();
    // The failed shot above already made the size folder; it has to go before a plain file can
    // take its name.
    fs::remove_all(folder);
    fs::create_directories(folder / "Stoneleap_Screenshot");
    std::ofstream(folder / "Stoneleap_Screenshot" / "540x960") << "in the way";
    EXPECT_EQ(shot->shoot(), "");
    EXPECT_TRUE(captured.empty());
    EXPECT_TRUE(stage.logged("cannot make the folder"));

    DevScreenshot::settings().capture = nullptr;
    // Clears the blocking file, so the empty result can only come from having no capture function.
    fs::remove_all(folder);
    EXPECT_EQ(shot->shoot(), "");
}

TEST(ScreenShotLog, ShowTxtPrefixesTheText) {
    Stage stage;
    stage.scene.createObject("Dev").add<DevScreenshot>().showTxt("hello");
    EXPECT_TRUE(stage.logged("screenshot: t---->hello"));
}

TEST(MyCursorTest, FirstFrameHandsThePointerPictureOver) {
    // Declared before the stage because the callback holds it by reference and must not outlive it
    // while the scene runs.
    std::vector<CursorPicture> shown;
    Stage stage;
    GameCursor::setApplyCursor([&](const CursorPicture& p) { shown.push_back(p); });
    auto& cursor = stage.scene.createObject("Cursor").add<GameCursor>();
    cursor.hotSpot = {10, 4};
    cursor.size = 32;
    stage.frames(3);
    ASSERT_EQ(shown.size(), 1u);
    const CursorPicture& p = shown[0];
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 32);
    ASSERT_EQ(p.rgba.size(), 32u * 32u * 4u);
    EXPECT_EQ(p.hotSpot, glm::ivec2(10, 4));
    int opaque = 0, clear = 0;
    // Starts at byte 3 and steps by 4 to read only alpha; values from 1 to 200 count as neither
    // opaque nor clear.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
        opaque += p.rgba[i] > 200;
        clear += p.rgba[i] == 0;
    }
    EXPECT_GT(opaque, 20);
    EXPECT_GT(clear, 20);
    // A hot spot off the picture is brought onto it.
    EXPECT_EQ(GameCursor::makePicture(sl::SpriteKind::Circle, 16, {40, -3}).hotSpot, glm::ivec2(15, 0));
}

}  // namespace
