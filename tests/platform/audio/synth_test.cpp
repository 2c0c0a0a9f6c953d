// The synthesiser and the silent backend (engine/audio), tested here with the audio front-end.
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Checks the path from notes to samples, then what the silent backend records. Tones and noise are
// added to a SynthBuffer, and ToClip turns the mix into 16-bit samples, which are judged by their
// sign changes and peaks. SynthesisedClip puts the same steps behind a recipe that runs when the
// samples are first asked for. The backend's calls are read back from its list of plays.
TEST(EnvelopeTest, RisesDecaysHoldsAndReleases) {
  const Envelope envelope{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
  struct Case {
    float time;
    float held;
    float level;
  };
  const Case cases[] = {
      {-0.1f, 1.0f, 0.0f}, {0.05f, 1.0f, 0.5f},    // half-way up the attack
      {0.1f, 1.0f, 1.0f},  {0.2f, 1.0f, 0.75f},    // half-way down the decay
      {0.6f, 1.0f, 0.5f},  {1.2f, 1.0f, 0.25f},    // half-way through the release
      {1.5f, 1.0f, 0.0f},  {0.25f, 0.05f, 0.25f},  // let go in the attack: fades from 0.5
  };
  for (const Case& c : cases) EXPECT_NEAR(envelope.Level(c.time, c.held), c.level, 1e-5f) << c.time;
}

// Rising zero crossings per second of the clip give its pitch.
int RisingCrossings(const AudioClip& clip, size_t from, size_t to) {
  int crossings = 0;
  // Counts a step from below zero to zero or above, so a sample of exactly zero is not counted
  // twice. A wave that starts at zero has no crossing at its first sample, one reason the callers
  // allow a small tolerance.
  for (size_t i = from + 1; i < to; ++i) crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  return crossings;
}

// Full level from the first sample to the last.
constexpr Envelope HELD{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};

TEST(SynthBufferTest, TonesSoundAtTheirPitchAndGlide) {
  for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Square}) {
    SynthBuffer buffer(8000, 1.0f);
    buffer.AddTone({.held = 1.0f, .frequency = 200.0f, .wave = wave, .envelope = HELD});
    const AudioClip clip = buffer.ToClip("tone");
    EXPECT_NEAR(RisingCrossings(clip, 0, clip.samples.size()), 200, 2);
  }
  // 100 Hz gliding to 400 Hz: the last tenth is far higher than the first.
  SynthBuffer glide(8000, 1.0f);
  // A glide by equal ratios makes about 10.7 cycles in the first tenth and 37.3 in the last, a
  // straight-line one 11.5 and 38.5. The tolerances below accept either shape.
  glide.AddTone({.held = 1.0f, .frequency = 100.0f, .frequencyEnd = 400.0f, .envelope = HELD});
  const AudioClip clip = glide.ToClip("glide");
  EXPECT_NEAR(RisingCrossings(clip, 0, 800), 11, 2);
  EXPECT_NEAR(RisingCrossings(clip, 7200, 8000), 37, 3);
}

TEST(SynthBufferTest, LoopWrapsTailsToTheStartAndOneShotsCutThem) {
  // Sounds from 0.9 s to 1.2 s in a buffer of one second, so 0.2 s, or 200 samples at this rate,
  // run past the end.
  const Tone late{.start = 0.9f, .held = 0.3f, .frequency = 100.0f, .envelope = HELD};
  SynthBuffer looped(1000, 1.0f, true);
  looped.AddTone(late);
  SynthBuffer cut(1000, 1.0f);
  cut.AddTone(late);
  const auto loud = [](const AudioClip& clip, size_t from, size_t to) {
    int peak = 0;
    // Measured as int, where -32768 has a positive counterpart; int16_t has none.
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    return peak;
  };
  const AudioClip wrapped = looped.ToClip("loop");
  const AudioClip plain = cut.ToClip("cut");
  ASSERT_EQ(wrapped.samples.size(), 1000u);
  EXPECT_GT(loud(wrapped, 0, 150), 5000) << "the note's tail sounds at the start of the loop";
  // The note begins at sample 900, so everything up to 850 stays silent unless the tail was
  // wrapped.
  EXPECT_EQ(loud(plain, 0, 850), 0) << "a one-shot buffer drops what runs past its end";
}

TEST(SynthBufferTest, MixdownSaturatesInsteadOfWrapping) {
  SynthBuffer buffer(1000, 0.5f);
  for (int i = 0; i < 8; ++i) {
    // Eight full-level squares in step add up to eight times full scale. At 50 Hz and 1000 samples
    // a second a cycle is 20 samples, so sample 5 is in the middle of the high half and 15 in the
    // middle of the low one.
    buffer.AddTone({.held = 0.5f, .frequency = 50.0f, .wave = Waveform::Square, .amplitude = 1.0f, .envelope = HELD});
  }
  const AudioClip clip = buffer.ToClip("loud");
  for (int16_t sample : clip.samples) EXPECT_NE(sample, INT16_MIN);
  EXPECT_GT(clip.samples[5], 30000);    // square high half: saturated near full scale
  EXPECT_LT(clip.samples[15], -30000);  // and its low half, not wrapped to the other sign
}

TEST(SynthTest, AClipFromARecipeKnowsItsLengthAndMakesTheSamplesTheBufferWouldOnceWhenFirstAsked) {
  int composed = 0;
  const auto compose = [&composed](SynthBuffer& buffer) {
    // Counts each run of the recipe, whether the clip starts it or the test does so directly.
    ++composed;
    buffer.AddTone({.held = 0.2f, .frequency = 330.0f, .wave = Waveform::Square, .amplitude = 0.9f, .envelope = {}});
    buffer.AddNoise({.held = 0.1f, .amplitude = 0.2f, .cutoffHz = 900.0f, .envelope = {}});
  };
  const AudioClip later =
      SynthesisedClip("later", {.sampleRate = 22050, .seconds = 0.25f, .loop = true, .gain = 1.5f, .compose = compose});
  EXPECT_FALSE(later.Made());
  EXPECT_EQ(composed, 0);
  // 22050 * 0.25 is 5512.5, rounded up to a whole frame; the length is therefore a little over
  // 0.25 s.
  EXPECT_EQ(later.Frames(), 5513u);
  EXPECT_NEAR(later.Length(), 0.25f, 1e-4f);

  SynthBuffer now(22050, 0.25f, true);
  compose(now);
  const AudioClip eager = now.ToClip("now", 1.5f);
  // Equality covers the noise too, so two buffers given the same calls must produce the same
  // noise.
  EXPECT_EQ(later.Samples(), eager.samples);
  EXPECT_EQ(later.Samples().data(), later.samples.data()) << "made once";
  // One run for the lazy clip and one for the direct call above; asking for the samples twice
  // added none.
  EXPECT_EQ(composed, 2);
  EXPECT_TRUE(later.Made());
  EXPECT_EQ(later.Frames(), eager.Frames());

  LogCapture log;
  // With a rate of zero and no compose function the clip is simply empty, and its length is 0
  // rather than the result of a division by zero.
  const AudioClip empty = SynthesisedClip("empty", {.sampleRate = 0, .seconds = 1.0f});
  EXPECT_EQ(empty.Length(), 0.0f);
  EXPECT_TRUE(empty.Samples().empty());
}

TEST(SilentAudioBackendTest, RecordsWhatWouldHavePlayed) {
  SilentAudioBackend backend;
  const AudioClip music{.name = "background", .sampleRate = 44100, .samples = std::vector<int16_t>(10)};
  const AudioClip tick{.name = "tick", .sampleRate = 44100, .samples = std::vector<int16_t>(10)};
  LogCapture log;

  backend.PlayLoop(&music, 0.4f);
  backend.PauseLoop();
  EXPECT_TRUE(backend.LoopPaused());
  backend.ResumeLoop();
  backend.SetMuted(true);
  backend.PlayOneShot(&tick, 3.0f);
  backend.PlayOneShot(nullptr, 1.0f);
  backend.SetMuted(false);
  backend.StopLoop();
  backend.PauseLoop();  // no loop: nothing to pause

  // The loop and the tick: a muted one-shot is still recorded, a null clip is not.
  ASSERT_EQ(backend.Plays().size(), 2u);
  EXPECT_EQ(backend.Plays()[0].clipName, "background");
  EXPECT_EQ(backend.Plays()[0].kind, AudioPlayKind::Loop);
  EXPECT_FLOAT_EQ(backend.Plays()[0].volume, 0.4f);
  // Each play keeps the mute state of its own moment; muting came after the loop had started.
  EXPECT_FALSE(backend.Plays()[0].muted);
  EXPECT_EQ(backend.Plays()[1].kind, AudioPlayKind::OneShot);
  // Asked for at 3.0 and recorded at 1.0, the volume is limited to full level.
  EXPECT_FLOAT_EQ(backend.Plays()[1].volume, 1.0f);
  EXPECT_TRUE(backend.Plays()[1].muted);
  EXPECT_TRUE(backend.LoopName().empty());
  EXPECT_FALSE(backend.LoopPaused());
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
}  // namespace engine
