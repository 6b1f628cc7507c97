// A windowed run's sound reaches the audio device (SDL's disk driver writes what the device plays
// into a file), and --audio-out records the same samples.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"

namespace fs = std::filesystem;

namespace {

// Runs the app once and compares two records of its sound: what the disk audio driver wrote as the
// device played, and the WAV file from --audio-out. Both are read whole as bytes and turned into
// samples, so that the peak can be checked and the two compared frame by frame.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowedSound, ReachesTheDeviceAndTheRecordingHoldsTheSame) {
    const char* deviceFile = std::getenv("SDL_DISKAUDIOFILE");
    ASSERT_NE(deviceFile, nullptr) << "run through ctest, with SDL's disk audio driver";
    const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Output left by an earlier run could pass for this one's sound.
    fs::remove(deviceFile);
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the app reads it.
    std::ofstream(dir / "quit.txt") << "0.5 tap start\n1.5 quit\n";

    std::ostringstream out, err;
    const int code =
        sl::runApp({"--levels", STONELEAP_LEVELS_DIR, "--prefs", (dir / "prefs.json").string(), "--script",
                    (dir / "quit.txt").string(), "--audio-out", (dir / "run.wav").string()},
                   out, err);
    ASSERT_EQ(code, 0) << err.str();

    // The device plays 32-bit floats, two channels alike.
    const std::string device = bytesOf(deviceFile);
    std::vector<float> played(device.size() / sizeof(float));
    std::memcpy(played.data(), device.data(), played.size() * sizeof(float));
    float peak = 0;
    for (float s : played) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << "the music and the tap are heard";
    EXPECT_LT(peak, 1.0f);

    const std::string wav = bytesOf(dir / "run.wav");
    ASSERT_GT(wav.size(), 44u);
    // Past the 44-byte header each frame is one 16-bit sample: 96,044 bytes make 48,000 frames.
    const std::size_t frames = (wav.size() - 44) / 2;
    EXPECT_GT(frames, 48000u) << "at least the second and a half of the run";
    ASSERT_LE(frames * 2, played.size()) << "nothing recorded that the device did not play";
    for (std::size_t i = 0; i < frames; i += 997) {
        std::int16_t pcm = 0;
        std::memcpy(&pcm, wav.data() + 44 + 2 * i, 2);
        // The device interleaves two channels, so frame i is float 2 * i; a stored 16384 must
        // match 0.500015 within one 16-bit step.
        ASSERT_NEAR(pcm / 32767.0, played[2 * i], 1.0 / 32767.0) << "frame " << i;
    }
    fs::remove_all(dir);
}

}  // namespace
