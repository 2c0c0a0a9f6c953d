// Sound design of the game: every clip's notes and envelopes, in one place.
#include "game/scenes/sound_clips.h"

#include <array>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace quintara {
namespace {

using engine::Envelope;
using engine::NoiseBurst;
using engine::NoteFrequency;
using engine::SynthBuffer;
using engine::Tone;
using engine::Waveform;

// Each function describes one clip as a name, a sample rate, a length in seconds and a compose
// callback that mixes tones and noise into a SynthBuffer. MakeSoundClips gathers the clips into a
// SoundClips, whose Find matches the name strings given here. In the one-shot clips each note's
// start, hold and release add up to less than the clip's length, so no tail is cut off. The
// background loop instead lets its tails run past the end, to wrap onto its beginning.
constexpr int SAMPLE_RATE = 44100;
// The loop is soft pads and does not need the full band; half the rate halves its start-up cost.
constexpr int BACKGROUND_SAMPLE_RATE = 22050;
// Music and effects play on one source at one volume, so the music sits under the effects by its
// own level.
constexpr float MUSIC_GAIN = 0.6f;

engine::AudioClip Tick() {
  return engine::SynthesisedClip(
      "tick", {.sampleRate = SAMPLE_RATE, .seconds = 0.05f, .compose = [=](SynthBuffer& buffer) {
                 // Attack and decay take 0.031 s and the sustain is zero, so the first tone has
                 // died away before its 0.035 s hold ends. The second, an octave higher, is
                 // released at 0.02 s, in the middle of its decay, and leaves only a brief bright
                 // edge.
                 const Envelope blip{.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.01f};
                 buffer.AddTone({.held = 0.035f, .frequency = 2093.0f, .amplitude = 0.35f, .envelope = blip});
                 buffer.AddTone({.held = 0.02f, .frequency = 4186.0f, .amplitude = 0.1f, .envelope = blip});
               }});
}

engine::AudioClip EarnCoin() {
  return engine::SynthesisedClip(
      "earnCoin",
      {.sampleRate = SAMPLE_RATE, .seconds = 0.5f, .compose = [=](SynthBuffer& buffer) {
         // The first note settles at a sustain of 0.6 and stays firm until the second takes over;
         // the second has no sustain and rings out like a struck bell.
         const Envelope first{.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.02f};
         const Envelope second{.attack = 0.002f, .decay = 0.3f, .sustain = 0.0f, .release = 0.1f};
         buffer.AddTone({.held = 0.07f,
                         .frequency = NoteFrequency(83),
                         .wave = Waveform::Square,
                         .amplitude = 0.12f,
                         .envelope = first});
         // Starts just as the first note's hold ends, five semitones higher, and the first note's
         // 0.02 s release covers the join. It ends at 0.07 + 0.32 + 0.1 = 0.49 s, inside the
         // clip's 0.5.
         buffer.AddTone({.start = 0.07f,
                         .held = 0.32f,
                         .frequency = NoteFrequency(88),
                         .wave = Waveform::Square,
                         .amplitude = 0.12f,
                         .envelope = second});
         // Doubles the second note an octave up, at a lower level, to add sparkle.
         buffer.AddTone(
             {.start = 0.07f, .held = 0.32f, .frequency = NoteFrequency(100), .amplitude = 0.08f, .envelope = second});
       }});
}

engine::AudioClip RotateBridge() {
  return engine::SynthesisedClip(
      "rotateBridge",
      {.sampleRate = SAMPLE_RATE, .seconds = 0.4f, .compose = [=](SynthBuffer& buffer) {
         // Attack plus decay is 0.32 s, exactly the hold of the noise, so the whoosh has faded to
         // nothing when it is released.
         const Envelope swell{.attack = 0.12f, .decay = 0.2f, .sustain = 0.0f, .release = 0.05f};
         // The cutoff opens from 300 to 2500 Hz while the tone below glides up from 180 to 320 Hz,
         // so both layers rise together.
         buffer.AddNoise(
             {.held = 0.32f, .amplitude = 0.9f, .cutoffHz = 300.0f, .cutoffEndHz = 2500.0f, .envelope = swell});
         buffer.AddTone(
             {.held = 0.3f, .frequency = 180.0f, .frequencyEnd = 320.0f, .amplitude = 0.12f, .envelope = swell});
       }});
}

engine::AudioClip GameOver() {
  return engine::SynthesisedClip(
      "gameOver", {.sampleRate = SAMPLE_RATE, .seconds = 1.3f, .compose = [=](SynthBuffer& buffer) {
                     const Envelope fall{.attack = 0.01f, .decay = 0.3f, .sustain = 0.7f, .release = 0.3f};
                     // Both voices slide down 24 semitones, two octaves, over the same hold. They
                     // start an octave apart and stay so all the way, which makes them sound like
                     // one falling voice. With the release they end at 1.25 s of 1.3.
                     buffer.AddTone({.held = 0.95f,
                                     .frequency = NoteFrequency(74),
                                     .frequencyEnd = NoteFrequency(50),
                                     .wave = Waveform::Triangle,
                                     .amplitude = 0.35f,
                                     .envelope = fall});
                     buffer.AddTone({.held = 0.95f,
                                     .frequency = NoteFrequency(62),
                                     .frequencyEnd = NoteFrequency(38),
                                     .amplitude = 0.2f,
                                     .envelope = fall});
                   }});
}

engine::AudioClip GiftCollected() {
  return engine::SynthesisedClip(
      "giftCollected", {.sampleRate = SAMPLE_RATE, .seconds = 1.4f, .compose = [=](SynthBuffer& buffer) {
                          const Envelope note{.attack = 0.004f, .decay = 0.06f, .sustain = 0.5f, .release = 0.05f};
                          const Envelope chord{.attack = 0.01f, .decay = 0.3f, .sustain = 0.5f, .release = 0.45f};
                          constexpr std::array<int, 3> RUN{72, 76, 79};  // C5 E5 G5, then a C major chord
                          for (size_t i = 0; i < RUN.size(); ++i) {
                            // Notes start every 0.1 s but last 0.09 + 0.05 = 0.14 s with their
                            // release, so each overlaps the next a little and the run has no gaps.
                            buffer.AddTone({.start = 0.1f * static_cast<float>(i),
                                            .held = 0.09f,
                                            .frequency = NoteFrequency(RUN[i]),
                                            .wave = Waveform::Square,
                                            .amplitude = 0.1f,
                                            .envelope = note});
                          }
                          for (int midi : {72, 76, 79, 84}) {
                            // The chord starts at 0.3 s, where a fourth note of the run would
                            // fall, and fades out by 0.3 + 0.6 + 0.45 = 1.35 s. Its four voices
                            // add up to 0.56 at most, so a further note or a higher amplitude
                            // raises the peak.
                            buffer.AddTone({.start = 0.3f,
                                            .held = 0.6f,
                                            .frequency = NoteFrequency(midi),
                                            .wave = Waveform::Triangle,
                                            .amplitude = 0.14f,
                                            .envelope = chord});
                          }
                        }});
}

engine::AudioClip ButtonClick() {
  return engine::SynthesisedClip(
      "buttonClick", {.sampleRate = SAMPLE_RATE, .seconds = 0.06f, .compose = [=](SynthBuffer& buffer) {
                        const Envelope click{.attack = 0.0005f, .decay = 0.015f, .sustain = 0.0f, .release = 0.01f};
                        // The noise gives the snap and the tone some body; both are over by 0.03
                        // s, and the rest of the clip is silence.
                        buffer.AddNoise({.held = 0.015f, .amplitude = 0.3f, .cutoffHz = 3000.0f, .envelope = click});
                        buffer.AddTone({.held = 0.02f, .frequency = 1200.0f, .amplitude = 0.25f, .envelope = click});
                      }});
}

// Four bars of soft seventh chords (Cmaj7, Am7, Fmaj7, G6) with a bass note and a gentle
// arpeggio; the last chord's release wraps onto the first, so the loop has no seam.
engine::AudioClip Background() {
  constexpr float BAR = 4.0f;
  constexpr int ARPEGGIO_STEPS = 8;
  struct Chord {
    int bass;
    std::array<int, 4> notes;
  };
  // Neighbouring chords share notes to keep the changes smooth: from Cmaj7 to Am7 only 71 moves,
  // to 69, and from there to Fmaj7 only 67 moves, to 65. The bass supplies the root below.
  constexpr std::array<Chord, 4> CHORDS{{
      {48, {60, 64, 67, 71}},  // Cmaj7
      {45, {60, 64, 67, 69}},  // Am7
      {41, {60, 64, 65, 69}},  // Fmaj7
      {43, {59, 62, 64, 67}},  // G6
  }};
  // Indices into a chord's four notes, so each must be 0 to 3. Over Cmaj7, an octave up, they play
  // 72 76 79 83 79 76 79 76. If ARPEGGIO_STEPS grows without new entries here, the missing ones
  // become 0 and repeat the lowest note.
  constexpr std::array<int, ARPEGGIO_STEPS> PATTERN{0, 1, 2, 3, 2, 1, 2, 1};

  // The length follows the chord table: four bars of 4 s make 16 s. The callback captures by
  // value, so it carries its own copies of the tables and does not depend on this function's
  // locals.
  return engine::SynthesisedClip(
      "background", {.sampleRate = BACKGROUND_SAMPLE_RATE,
                     .seconds = BAR * static_cast<float>(CHORDS.size()),
                     .loop = true,
                     .gain = MUSIC_GAIN,
                     .compose = [=](SynthBuffer& buffer) {
                       const Envelope pad{.attack = 1.0f, .decay = 1.0f, .sustain = 0.8f, .release = 1.2f};
                       const Envelope bass{.attack = 0.05f, .decay = 2.0f, .sustain = 0.5f, .release = 0.8f};
                       const Envelope pluck{.attack = 0.006f, .decay = 0.4f, .sustain = 0.0f, .release = 0.2f};
                       for (size_t bar = 0; bar < CHORDS.size(); ++bar) {
                         const Chord& chord = CHORDS[bar];
                         const float start = BAR * static_cast<float>(bar);
                         buffer.AddTone({.start = start,
                                         .held = BAR - 0.2f,
                                         .frequency = NoteFrequency(chord.bass),
                                         .amplitude = 0.14f,
                                         .envelope = bass});
                         // A pad note lasts 3.6 + 1.2 = 4.8 s, so it fades out under the slow
                         // attack of the next bar's chord. In the last bar, which starts at 12 s,
                         // that runs to 16.8 s, and 0.8 s wraps round.
                         for (int midi : chord.notes) {
                           buffer.AddTone({.start = start,
                                           .held = BAR - 0.4f,
                                           .frequency = NoteFrequency(midi),
                                           .amplitude = 0.05f,
                                           .envelope = pad});
                         }
                         for (int step = 0; step < ARPEGGIO_STEPS; ++step) {
                           // Steps are 4 / 8 = 0.5 s apart, and hold plus release is also 0.5 s,
                           // so each pluck ends as the next begins and the last one ends with the
                           // loop.
                           buffer.AddTone({.start = start + BAR / ARPEGGIO_STEPS * static_cast<float>(step),
                                           .held = 0.3f,
                                           .frequency = NoteFrequency(chord.notes[PATTERN[step]] + 12),
                                           .wave = Waveform::Triangle,
                                           .amplitude = 0.06f,
                                           .envelope = pluck});
                         }
                       }
                     }});
}

}  // namespace

// Compares with the names stored in the clips, not with the member names. The result points into
// this object and is valid only while it lives. A new clip must be added to this list too, or it
// is reported as missing.
const engine::AudioClip* SoundClips::Find(std::string_view name) const {
  for (const engine::AudioClip* clip :
       {&tick, &earnCoin, &rotateBridge, &gameOver, &giftCollected, &buttonClick, &background}) {
    if (clip->name == name) return clip;
  }
  engine::log::Error("sound: no clip named '{}'", name);
  return nullptr;
}

// Composes the set as a value; designated initialisers must keep the order in which SoundClips
// declares its members.
SoundClips MakeSoundClips() {
  return {
      .tick = Tick(),
      .earnCoin = EarnCoin(),
      .rotateBridge = RotateBridge(),
      .gameOver = GameOver(),
      .giftCollected = GiftCollected(),
      .buttonClick = ButtonClick(),
      .background = Background(),
  };
}

}  // namespace quintara
