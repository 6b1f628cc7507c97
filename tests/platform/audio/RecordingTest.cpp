// The recording output: a headless scene pulls exactly as much sound as game time passed, and the
// WAV file holds it as 16-bit PCM with a correct header.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

using namespace sl;

namespace {

// Builds the value from the highest byte down, as WAV numbers are stored lowest byte first: 80 BB
// 00 00 in hex gives 0xBB80 = 48000. The cast to unsigned char matters where char is signed, since
// a byte of 0x80 or more would otherwise be sign-extended and overwrite the upper bits. The caller
// must make sure that four bytes exist from `at` on.
std::uint32_t read32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t read16(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The samples follow a 44-byte header at two bytes each, so sample 12000 starts at byte 24044. The
// last cast turns the raw 16 bits back into a signed value.
std::int16_t sampleAt(const std::vector<char>& b, std::size_t i) {
    return static_cast<std::int16_t>(read16(b, 44 + 2 * i));
}

class RecordingTest : public ::testing::Test {
  protected:
    // The test's name is part of the path, so two tests of one run never share a folder that
    // TearDown deletes.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("stoneleap-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::vector<char> readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(RecordingTest, AHeadlessRunRecordsWhatPlayedFrameByFrame) {
    const std::string path = (dir / "run.wav").string();
    {
        Scene scene;
        auto& audio = scene.addService<AudioService>(std::make_unique<ClockedAudioOutput>());
        ASSERT_TRUE(audio.recordTo(path));
        auto& source = scene.createObject("Music").add<AudioSource>();
        // 24000 samples last half a second, so the tone fills the first 30 of the 60 frames and
        // the rest must be recorded as silence.
        source.setClip(std::make_shared<const AudioClip>(AudioClip{"tone", std::vector<float>(24000, 0.5f)}));
        source.play();
        for (int i = 0; i < 60; ++i) scene.frame(1.0 / 60);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(audio.mixer().voiceCount(), 0u) << "played out by the clocked output";
        EXPECT_TRUE(audio.finishRecording());
    }
    const std::vector<char> wav = readFile(path);
    ASSERT_EQ(wav.size(), 44u + 2u * 48000u) << "one second of game time, one second of sound";
    EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 96044 - 8 = 96036.
    EXPECT_EQ(read32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(read16(wav, 20), 1u) << "PCM";
    EXPECT_EQ(read16(wav, 22), 1u) << "mono";
    EXPECT_EQ(read32(wav, 24), 48000u);
    // Bytes per second: 48000 samples of one channel at two bytes each.
    EXPECT_EQ(read32(wav, 28), 96000u);
    EXPECT_EQ(read16(wav, 34), 16u);
    EXPECT_EQ(std::string(wav.data() + 36, 4), "data");
    EXPECT_EQ(read32(wav, 40), 96000u);
    // Half a second of 0.5 under the headroom, faded in and out, then silence.
    const auto steady = static_cast<std::int16_t>(std::lround(0.5 * Mixer::kHeadroom * 32767));
    EXPECT_LT(std::abs(sampleAt(wav, 0)), steady / 50) << "faded in";
    // Sample 12000 is a quarter of a second in, far from both fades; sample 30000 lies past the
    // tone's end at 24000.
    EXPECT_EQ(sampleAt(wav, 12000), steady);
    EXPECT_EQ(sampleAt(wav, 30000), 0);
}

TEST_F(RecordingTest, AFileThatCannotBeMadeRecordsNothing) {
    AudioService audio(std::make_unique<ClockedAudioOutput>());
    // SetUp makes only `dir`, so the missing subfolder is what makes opening the file fail.
    EXPECT_FALSE(audio.recordTo((dir / "no-such-folder" / "run.wav").string()));
    EXPECT_EQ(audio.recorder(), nullptr);
    EXPECT_FALSE(audio.finishRecording());
}

TEST(ClockedOutputTest, PullsWhatTimePassedAndNeverRacesToCatchUp) {
    Mixer mixer;
    ClockedAudioOutput output;
    output.open(mixer);
    // frameEnd takes the time on the clock, not the length of the frame: the same value twice
    // means that nothing passed.
    output.frameEnd(1.0 / 60);
    EXPECT_EQ(output.framesPulled(), 800u);
    output.frameEnd(1.0 / 60);
    EXPECT_EQ(output.framesPulled(), 800u) << "no time, no sound";
    output.frameEnd(10.0);
    EXPECT_EQ(output.framesPulled(), 800u + 24000u) << "a long stall is mixed half a second at most";
    // The time cut off by the limit is forgotten, not owed: this frame pulls its own 800 and
    // nothing of the nine and a half seconds skipped.
    output.frameEnd(10.0 + 1.0 / 60);
    EXPECT_EQ(output.framesPulled(), 800u + 24000u + 800u);
}

}  // namespace
