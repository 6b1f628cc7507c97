// The vibrator service: every well-formed call is recorded with its game time and passed on;
// malformed ones are refused; waveforms play segment by segment.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/haptics/HapticsService.h"
#include "platform/haptics/WaveformPlayer.h"

using namespace sl;

namespace {

using Kind = VibrationCall::Kind;

// Keeps what reaches the backend, to check the service passes every call on.
class Spy : public NullVibrator {
  public:
    // Points at a list owned by the test, which can read the entries after the spy has been handed
    // to the service.
    std::vector<std::string>* log;
    explicit Spy(std::vector<std::string>* out) : log(out) {}
    void vibrate(std::int64_t ms, int amplitude) override {
        log->push_back("one-shot " + std::to_string(ms) + " " + std::to_string(amplitude));
    }
    // Only the number of segments and the repeat index are written down; the amplitudes are
    // checked through the service's recorder instead.
    void vibrateWaveform(const std::vector<std::int64_t>& t, const std::vector<int>&, int repeat) override {
        log->push_back("waveform " + std::to_string(t.size()) + " " + std::to_string(repeat));
    }
    void cancel() override { log->push_back("cancel"); }
    void step(double seconds) override { stepped += seconds; }
    // Adds up the time passed on by the service, to show that frames reach the backend and not
    // only calls.
    double stepped = 0;
};

TEST(HapticsServiceTest, RecordsEveryCallWithItsTimeAndPassesItOn) {
    Scene scene;
    std::vector<std::string> backend;
    auto& haptics = scene.addService<HapticsService>(std::make_unique<Spy>(&backend));
    for (int i = 0; i < 30; ++i) scene.frame(1.0 / 60);  // 0.5 s

    haptics.vibrate(20, 40);
    haptics.vibrateWaveform({0, 20, 20, 80}, {0, 40, 0, 255}, -1);
    // A pattern has lengths only. The service fills in amplitudes, starting with off, and passes
    // it on as a waveform, which is why two waveforms are counted below.
    haptics.vibratePattern({0, 50, 50}, 0);
    haptics.cancel();

    const auto& calls = haptics.recorder().calls();
    ASSERT_EQ(haptics.recorder().count(), 4u);
    EXPECT_EQ(haptics.recorder().count(Kind::Waveform), 2u);
    EXPECT_EQ(calls[0].kind, Kind::OneShot);
    EXPECT_EQ(calls[0].milliseconds, 20);
    EXPECT_EQ(calls[0].amplitude, 40);
    EXPECT_NEAR(calls[0].time, 0.5, 1e-9);
    EXPECT_EQ(calls[1].amplitudes, (std::vector<int>{0, 40, 0, 255}));
    EXPECT_EQ(calls[2].amplitudes, (std::vector<int>{0, Vibrator::kDefaultAmplitude, 0})) << "off, on, off";
    EXPECT_EQ(calls[3].kind, Kind::Cancel);
    EXPECT_EQ(backend,
              (std::vector<std::string>{"one-shot 20 40", "waveform 4 -1", "waveform 3 0", "cancel"}));

    scene.frame(1.0 / 60);
    // The backend is the Spy given to addService, so the cast holds. It was stepped in the 30
    // frames before the calls and in this one, 31 in all.
    EXPECT_NEAR(static_cast<Spy&>(haptics.backend()).stepped, 31.0 / 60, 1e-6);
    // There is no vibrator behind the spy, yet the calls above were recorded and passed on all the
    // same.
    EXPECT_FALSE(haptics.hasVibrator());
}

TEST(HapticsServiceTest, MalformedCallsAreRefusedAndNotRecorded) {
    HapticsService haptics;
    EXPECT_THROW(haptics.vibrate(0, 40), std::invalid_argument);
    EXPECT_THROW(haptics.vibrate(20, 0), std::invalid_argument);
    EXPECT_THROW(haptics.vibrate(20, 256), std::invalid_argument);
    // Every length needs its own amplitude, so lists of different sizes are refused.
    EXPECT_THROW(haptics.vibrateWaveform({0, 20}, {0}, -1), std::invalid_argument);
    EXPECT_THROW(haptics.vibrateWaveform({0, -20}, {0, 40}, -1), std::invalid_argument);
    // The repeat index must name an existing segment; with two segments that is 0 or 1, and -1
    // plays once.
    EXPECT_THROW(haptics.vibrateWaveform({0, 20}, {0, 40}, 2), std::invalid_argument);
    EXPECT_EQ(haptics.recorder().count(), 0u);
    // The amplitude may be left out, and the call is then well formed.
    EXPECT_NO_THROW(haptics.vibrate(20));
}

TEST(WaveformPlayerTest, PlaysSegmentBySegmentSkipsEmptyOnesAndRepeats) {
    // Steps of 10 ms through the game's "success" pattern: (0 ms, 0) (20, 40) (20, 0) (80, 255).
    WaveformPlayer player;
    // The first segment has no length, so the player already stands at 40 before any time passes.
    // Twelve steps cover the 120 ms: 40 up to 20 ms, 0 up to 40 ms, 255 up to 120 ms, then 0 when
    // it has ended.
    player.start({0, 20, 20, 80}, {0, 40, 0, 255}, -1);
    std::vector<int> heard{player.amplitude()};
    while (player.playing()) {
        player.advance(10);
        heard.push_back(player.amplitude());
    }
    EXPECT_EQ(heard, (std::vector<int>{40, 40, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0}));

    // Repeating from segment 1: 10 on, 10 off, for ever; one big step lands where it should.
    player.start({30, 10, 10}, {0, 100, 0}, 1);
    EXPECT_EQ(player.amplitude(), 0);
    // 135 ms are the 30 ms lead-in, five full rounds of 20 ms and 5 ms into the next "on" segment,
    // which leaves 5 of its 10 ms.
    player.advance(30 + 20 * 5 + 5);
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(player.amplitude(), 100);
    EXPECT_DOUBLE_EQ(player.remaining(), 5);

    // Without this rule, a repeat that takes no time would never use up the time it is given.
    player.start({0, 0}, {0, 0}, 0);  // a repeat with no length ends at once
    EXPECT_FALSE(player.playing());
}

}  // namespace
