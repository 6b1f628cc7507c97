/*
 * Polls the keyboard each frame while development mode is on, and takes a screenshot or sets the
 * scene clock's time scale to 0 or 1. The key, paths and capture callback come from the active
 * RunState. A shot settles its size, folder and file name first, then hands the full path to the
 * callback; each failure logs a warning and returns an empty path.
 */
#include "presentation/DevScreenshot.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "framework/DevMode.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace sl {

DevScreenshot::Settings& DevScreenshot::settings() {
    return RunState::active().screenshot;
}

void DevScreenshot::onFrame() {
    if (!DevMode::on()) return;
    const Input* input = scene().findService<Input>();
    if (!input) return;
    if (input->keyPressed(settings().shootKey) && usingSingleScreenShot) shoot();
    if (input->keyPressed(Key::Space)) scene().clock().setTimeScale(0);
    if (input->keyPressed(Key::A)) scene().clock().setTimeScale(1);
}

std::string DevScreenshot::newIdentifier() {
    static std::random_device device;
    // Two 32-bit draws fill the high and low halves of the seed. Being static, the generator is
    // seeded once and later calls continue its sequence.
    static std::mt19937_64 bits(((static_cast<std::uint64_t>(device()) << 32) ^ device()));
    unsigned char b[16];
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t r = bits();
        for (int j = 0; j < 8; ++j) b[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    // Keeps the low four bits and forces the high ones: 0xab becomes 0x4b.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4: random
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // the standard variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

std::string DevScreenshot::shoot() {
    const Settings& run = settings();
    // Used only when the scene has neither a Screen nor a main camera.
    glm::ivec2 size(540, 960);
    if (const Screen* screen = scene().findService<Screen>())
        size = screen->size();
    else if (const Camera* main = Camera::main(scene()))
        size = glm::ivec2(main->screenSize());
    const std::string s = std::to_string(size.x) + "x" + std::to_string(size.y);
    const std::string folder = run.dataPath + "/" + run.productName + "_Screenshot/" + s;
    const std::string file = s + "_" + newIdentifier() + ".png";
    const std::string path = folder + "/" + file;

    std::error_code error;
    if (!std::filesystem::exists(folder, error)) std::filesystem::create_directories(folder, error);
    // A plain file with this name passes the exists test without an error, so the directory check
    // is what catches it.
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log::warn("screenshot", "cannot make the folder " + folder);
        return {};
    }
    if (!run.capture) {
        Log::warn("screenshot", "this run cannot capture the screen");
        return {};
    }
    if (!run.capture(path)) {
        Log::warn("screenshot", "could not write " + path);
        return {};
    }
    Log::debug("screenshot", "***Screenshot" + file + "***");
    return path;
}

void DevScreenshot::showTxt(const std::string& txt) {
    Log::debug("screenshot", "t---->" + txt);
}

}  // namespace sl
