// Synthesiser: table sine, naive triangle and square, xorshift noise, envelopes walked as segments.
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float TWO_PI = 6.28318530718f;
constexpr int SINE_TABLE_SIZE = 4096;

// A table read with linear interpolation is several times quicker than std::sin and far below
// audible error, which keeps start-up synthesis of every clip within a few milliseconds.
const std::array<float, SINE_TABLE_SIZE + 1>& SineTable() {
  // Built once, on first use. The extra last entry lets the interpolation read index + 1 without
  // wrapping.
  static const std::array<float, SINE_TABLE_SIZE + 1> table = [] {
    std::array<float, SINE_TABLE_SIZE + 1> values{};
    for (int i = 0; i <= SINE_TABLE_SIZE; ++i) {
      values[i] = std::sin(TWO_PI * static_cast<float>(i) / SINE_TABLE_SIZE);
    }
    return values;
  }();
  return table;
}

template <Waveform WAVE>
float Wave(float phase) {  // phase in [0, 1)
  if constexpr (WAVE == Waveform::Sine) {
    const auto& table = SineTable();
    const float position = phase * SINE_TABLE_SIZE;
    // A phase just under 1 can round up to 1.0f when narrowed from double. The position is then
    // 4096, and the clamp reads entry 4095 with a fraction of 1, which is the last entry.
    const int index = std::min(static_cast<int>(position), SINE_TABLE_SIZE - 1);
    return table[index] + (table[index + 1] - table[index]) * (position - static_cast<float>(index));
  } else if constexpr (WAVE == Waveform::Triangle) {
    return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
  } else {
    return phase < 0.5f ? 1.0f : -1.0f;
  }
}

// Leaves values up to 0.8 untouched and bends the rest towards 1, with no jump in slope at the
// knee: 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95.
float SoftSaturate(float x) {
  constexpr float KNEE = 0.8f;
  const float magnitude = std::abs(x);
  if (magnitude <= KNEE) return x;
  const float shaped = KNEE + (1.0f - KNEE) * std::tanh((magnitude - KNEE) / (1.0f - KNEE));
  return std::copysign(shaped, x);
}

// Per-sample factor of an exponential glide from `from` to `to` over `samples` samples.
double GlideStep(float from, float to, int64_t samples) {
  // A factor of 1 means no glide, so an end value of 0 keeps the start value throughout. From 440
  // to 880 over 100 samples the factor is 2^(1/100), about 1.007.
  if (to <= 0.0f || from <= 0.0f || samples <= 0) return 1.0;
  return std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(samples));
}

// Adds `voice` (one raw sample per call, given the sample's number in the note) under the
// envelope into `mix`. The envelope is walked as straight segments, so the per-sample work is an
// add and a multiply rather than a branchy Envelope::Level.
template <class Voice>
void RenderVoice(std::vector<float>& mix, bool loop, int sampleRate, float start, float held, float amplitude,
                 const Envelope& envelope, Voice&& voice) {
  if (mix.empty()) return;
  const float rate = static_cast<float>(sampleRate);
  const auto size = static_cast<int64_t>(mix.size());
  const float attackEnd = std::min(envelope.attack, held);
  const float decayEnd = std::min(envelope.attack + envelope.decay, held);
  // A short note cuts the attack or decay off at `held`. With attack 0.01, decay 0.1, held 0.05
  // and release 0.2 the ends are 0.01, 0.05, 0.05 and 0.25, and the empty third segment is skipped
  // below.
  const float segmentEnds[] = {attackEnd, decayEnd, held, held + std::max(envelope.release, 0.0f)};
  int64_t index = std::lround(std::max(start, 0.0f) * rate);
  // In a loop a late start wraps instead: 2.5 s into a 2 s loop lands at 0.5 s.
  if (index >= size && !loop) return;
  index %= size;
  int64_t n = 0;
  for (float segmentEnd : segmentEnds) {
    const int64_t end = std::lround(segmentEnd * rate);
    if (end <= n) continue;
    // Taken afresh from the envelope at each segment, so the rounding of the repeated additions
    // does not carry over into the next one.
    float level = envelope.Level(static_cast<float>(n) / rate, held);
    const float step = (envelope.Level(segmentEnd, held) - level) / static_cast<float>(end - n);
    for (; n < end; ++n, ++index) {
      // A looping note's tail runs on into the start of the buffer and adds to what is there. The
      // voice is given `n`, not `index`, so its own count is unbroken by the wrap.
      if (index == size) {
        if (!loop) return;
        index = 0;
      }
      mix[index] += amplitude * level * voice(n);
      level += step;
    }
  }
}

template <Waveform WAVE>
void RenderTone(std::vector<float>& mix, bool loop, int sampleRate, const Tone& tone) {
  const float rate = static_cast<float>(sampleRate);
  const int64_t heldSamples = std::lround(tone.held * rate);
  const double glide = GlideStep(tone.frequency, tone.frequencyEnd, heldSamples);
  double step = tone.frequency / rate;  // cycles per sample
  double phase = 0.0;
  RenderVoice(mix, loop, sampleRate, tone.start, tone.held, tone.amplitude, tone.envelope, [&](int64_t n) {
    const float value = Wave<WAVE>(static_cast<float>(phase));
    phase += step;
    // One subtraction is enough only while a step is below one cycle, so the frequency must stay
    // under the sample rate.
    if (phase >= 1.0) phase -= 1.0;
    // After the held part the pitch stays at its end value through the release.
    if (n < heldSamples) step *= glide;
    return value;
  });
}

}  // namespace

float Envelope::Level(float time, float held) const {
  if (time < 0.0f) return 0.0f;
  // Time stops at `held`, so a release starts from the level reached by then. With attack 0.1,
  // held 0.05 and release 0.2 that level is 0.5, and at 0.15 s it has fallen to 0.25.
  const float t = std::min(time, held);
  float level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  if (time <= held) return level;
  if (release <= 0.0f) return 0.0f;
  return level * std::max(0.0f, 1.0f - (time - held) / release);
}

SynthBuffer::SynthBuffer(int sampleRate, float seconds, bool loop) : sampleRate_(sampleRate), loop_(loop) {
  // Written as a negated comparison so that NaN seconds are refused too. The mix stays empty,
  // which makes every later voice return at once, and the rate is raised to 1 so it can still be
  // divided by.
  if (sampleRate_ <= 0 || !(seconds > 0.0f)) {
    log::Error("synth: buffer of {} s at {} Hz is empty", seconds, sampleRate);
    sampleRate_ = std::max(sampleRate_, 1);
    return;
  }
  mix_.assign(FrameCount(sampleRate_, seconds), 0.0f);
}

size_t SynthBuffer::FrameCount(int sampleRate, float seconds) {
  if (sampleRate <= 0 || !(seconds > 0.0f)) return 0;
  return static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
}

void SynthBuffer::AddTone(const Tone& tone) {
  switch (tone.wave) {
    case Waveform::Sine:
      return RenderTone<Waveform::Sine>(mix_, loop_, sampleRate_, tone);
    case Waveform::Triangle:
      return RenderTone<Waveform::Triangle>(mix_, loop_, sampleRate_, tone);
    case Waveform::Square:
      return RenderTone<Waveform::Square>(mix_, loop_, sampleRate_, tone);
  }
}

void SynthBuffer::AddNoise(const NoiseBurst& noise) {
  const float rate = static_cast<float>(sampleRate_);
  const int64_t heldSamples = std::lround(noise.held * rate);
  const double sweep = GlideStep(noise.cutoffHz, noise.cutoffEndHz, heldSamples);
  double cutoff = noise.cutoffHz;
  float filtered = 0.0f;
  RenderVoice(mix_, loop_, sampleRate_, noise.start, noise.held, noise.amplitude, noise.envelope, [&](int64_t n) {
    // The state carries on from one burst to the next, so the order of AddNoise calls changes the
    // samples. It must not be zero, since xorshift would stay there.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    const float white = static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
    if (cutoff > 0.0) {
      // A one-pole low-pass: each sample moves part of the way to the new noise value, about 13%
      // at 1000 Hz and a rate of 44100.
      filtered += (1.0f - std::exp(-TWO_PI * static_cast<float>(cutoff) / rate)) * (white - filtered);
    } else {
      filtered = white;
    }
    if (n < heldSamples) cutoff *= sweep;
    return filtered;
  });
}

std::vector<int16_t> SynthBuffer::ToSamples(float gain) const {
  std::vector<int16_t> samples(mix_.size());
  std::transform(mix_.begin(), mix_.end(), samples.begin(), [gain](float value) {
    const float scaled = SoftSaturate(value * gain) * 32767.0f;
    // The cast truncates towards zero, so adding a half of the same sign rounds to nearest: -10.7
    // becomes -11.2, then -11.
    return static_cast<int16_t>(scaled + std::copysign(0.5f, scaled));
  });
  return samples;
}

AudioClip SynthBuffer::ToClip(std::string name, float gain) const {
  return {.name = std::move(name), .sampleRate = sampleRate_, .samples = ToSamples(gain)};
}

AudioClip SynthesisedClip(std::string name, ClipRecipe recipe) {
  AudioClip clip{.name = std::move(name), .sampleRate = std::max(recipe.sampleRate, 1)};
  // The same FrameCount sizes the buffer later, which keeps the promised length equal to the one
  // AudioClip::Samples checks. It must be read before `recipe` is moved into the lambda.
  clip.recipeFrames = SynthBuffer::FrameCount(recipe.sampleRate, recipe.seconds);
  clip.recipe = [recipe = std::move(recipe)] {
    SynthBuffer buffer(recipe.sampleRate, recipe.seconds, recipe.loop);
    if (recipe.compose) recipe.compose(buffer);
    return buffer.ToSamples(recipe.gain);
  };
  return clip;
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 and 60 about 261.6.
float NoteFrequency(int midiNote) { return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }

}  // namespace engine
