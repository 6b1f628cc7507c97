// The synthesized sounds, and what the mixer makes of a busy stretch of play: no sample over full
// scale, no click where sounds start and end, and a music loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/BuiltInClips.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavRecorder.h"

using namespace sl;

namespace {

float peakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The value below which a fraction `q` of the numbers lie.
float quantile(std::vector<float> v, double q) {
    const auto at = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

TEST(BuiltInClipsTest, EverySoundIsThereAudibleInRangeAndBeginsAndEndsInSilence) {
    // Lengths in seconds: effects short (a tap shortest), fanfares longer, the music half a minute.
    const std::map<std::string, std::pair<double, double>> lengths = {
        {"music", {32.0, 32.0}},   {"tap", {0.03, 0.08}},    {"toggle", {0.05, 0.2}},
        {"jump", {0.1, 0.4}},      {"doorGood", {0.2, 0.8}}, {"doorBad", {0.2, 0.8}},
        {"splash", {0.2, 0.6}},    {"hit", {0.1, 0.4}},      {"arrow", {0.1, 0.4}},
        {"enemyDown", {0.1, 0.4}}, {"bossHit", {0.2, 0.6}},  {"bossFall", {0.8, 2.0}},
        {"recruit", {0.1, 0.3}},   {"win", {1.0, 2.0}},      {"lose", {1.0, 2.0}},
        {"coin", {0.2, 0.5}},      {"purchase", {0.3, 0.8}},
    };
    ASSERT_EQ(builtInClips().size(), lengths.size());
    for (const auto& clip : builtInClips()) {
        SCOPED_TRACE(clip->name);
        ASSERT_TRUE(lengths.contains(clip->name));
        const auto [shortest, longest] = lengths.at(clip->name);
        EXPECT_GE(clip->length(), shortest - 1e-9);
        EXPECT_LE(clip->length(), longest + 1e-9);
        const float peak = peakOf(clip->samples);
        EXPECT_GE(peak, 0.3f);
        EXPECT_LE(peak, 0.75f) << "room for the effects over the music";
        EXPECT_EQ(builtInClip(clip->name), clip);
        if (clip->name == "music") continue;
        EXPECT_LT(std::abs(clip->samples.front()), 1e-3f);
        EXPECT_LT(std::abs(clip->samples.back()), 1e-3f);
    }
    EXPECT_EQ(builtInClip(BuiltInClip::Coin), builtInClip("coin"));
    EXPECT_EQ(builtInClip("nothing"), nullptr);
}

TEST(BuiltInClipsTest, TheMusicLoopsWithoutASeamAndKeepsItsLevel) {
    const std::vector<float>& s = builtInClip(BuiltInClip::Music)->samples;
    const std::size_t n = s.size();
    std::vector<float> steps(n - 1), bends(n - 2);
    for (std::size_t i = 1; i < n; ++i) steps[i - 1] = std::abs(s[i] - s[i - 1]);
    for (std::size_t i = 2; i < n; ++i) bends[i - 2] = std::abs(s[i] - 2 * s[i - 1] + s[i - 2]);
    // Across the loop point the wave moves as it does anywhere else: no jump, no kink.
    EXPECT_LE(std::abs(s[0] - s[n - 1]), quantile(steps, 0.99));
    EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), quantile(bends, 0.99));
    EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), quantile(bends, 0.99));

    // No bar drops out or blares: every bar within a factor of two of the average.
    const std::size_t bar = n / 16;
    const double average = rms(s, 0, n);
    for (std::size_t b = 0; b < 16; ++b) {
        const double level = rms(s, b * bar, (b + 1) * bar);
        EXPECT_GT(level, 0.5 * average) << "bar " << b;
        EXPECT_LT(level, 2.0 * average) << "bar " << b;
    }
}

// A busy stretch of play, mixed as a device would pull it, a frame at a time: the music, two
// volleys of a crowd of 200 jumping, a ×10 door with its recruits, a coin shower, thirty members
// lost in one frame, an enemy, the boss's hit and fall, the win.
class BusyStretch : public ::testing::Test {
  protected:
    static constexpr std::size_t kFrame = 800;  // 1/60 s
    static constexpr int kFrames = 300;

    struct Start {
        int frame;
        BuiltInClip clip;
        int times;  // started this often in that frame
    };

    std::vector<float> out;
    std::vector<std::size_t> boundaries;  // where a sound may start or end
    std::size_t mostVoices = 0;

    void SetUp() override {
        std::vector<Start> plan = {{0, BuiltInClip::Music, 1},       {30, BuiltInClip::Jump, 200},
                                   {60, BuiltInClip::DoorGood, 1},   {70, BuiltInClip::Jump, 200},
                                   {100, BuiltInClip::Hit, 30},      {100, BuiltInClip::Splash, 1},
                                   {120, BuiltInClip::EnemyDown, 1}, {130, BuiltInClip::BossHit, 1},
                                   {150, BuiltInClip::BossFall, 1},  {200, BuiltInClip::Win, 1}};
        for (int f = 62; f < 82; f += 2) plan.push_back({f, BuiltInClip::Recruit, 1});
        for (int f = 90; f < 190; f += 4) plan.push_back({f, BuiltInClip::Coin, 1});
        Mixer mixer;
        out.assign(kFrames * kFrame, 0.0f);
        for (int f = 0; f < kFrames; ++f) {
            for (const Start& s : plan) {
                if (s.frame != f) continue;
                const auto clip = builtInClip(s.clip);
                for (int i = 0; i < s.times; ++i)
                    mixer.start(clip, s.clip == BuiltInClip::Music ? 0.6f : 1.0f,
                                s.clip == BuiltInClip::Music);
                boundaries.push_back(static_cast<std::size_t>(f) * kFrame + clip->samples.size());
            }
            boundaries.push_back(static_cast<std::size_t>(f) * kFrame);
            mixer.mix(out.data() + static_cast<std::size_t>(f) * kFrame, kFrame, 1);
            mostVoices = std::max(mostVoices, mixer.voiceCount());
        }
    }

    // A click: a step from one sample to the next that stands out from the steps within 2 ms
    // around it (five times their root mean square; the sounds themselves reach three and a half
    // at most), and is big enough to hear (2 % of full scale).
    static bool clickAt(const std::vector<float>& y, std::size_t n) {
        if (n < 100 || n + 100 >= y.size()) return false;
        const float step = std::abs(y[n] - y[n - 1]);
        double sum = 0;
        for (std::size_t k = n - 96; k <= n + 96; ++k)
            if (k != n) sum += static_cast<double>(y[k] - y[k - 1]) * (y[k] - y[k - 1]);
        const auto around = static_cast<float>(std::sqrt(sum / 192.0));
        return step > 0.02f && step > 5.0f * around;
    }
};

TEST_F(BusyStretch, NoSampleReachesFullScale) {
    EXPECT_LE(peakOf(out), Mixer::kCeiling + 1e-6f);
    for (float v : out) ASSERT_LT(std::abs(WavRecorder::toPcm(v)), 32767);
    EXPECT_LE(mostVoices, 2 * Mixer::kMaxVoices) << "capped, fading voices included";
    // Not silenced either: the effects are heard over the music.
    EXPECT_GT(rms(out, 100 * kFrame, 110 * kFrame), rms(out, 5 * kFrame, 25 * kFrame));
}

TEST_F(BusyStretch, NoClickWhereSoundsStartOrEnd) {
    for (std::size_t n : boundaries)
        for (std::size_t k = n; k < n + 2; ++k) EXPECT_FALSE(clickAt(out, k)) << "at sample " << k;
    // The check would see one: the same stretch with a sound starting hard at a frame's start, in
    // a quiet moment and in the thick of it.
    for (auto [frame, size] : {std::pair{20, 0.05f}, {140, 0.3f}}) {
        std::vector<float> cut = out;
        const std::size_t at = static_cast<std::size_t>(frame) * kFrame;
        for (std::size_t i = at; i < at + 4800; ++i) cut[i] += size;
        EXPECT_TRUE(clickAt(cut, at)) << "frame " << frame;
    }
}

}  // namespace
