// The audio backend of headless runs and machines with no audio device: records what would play.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

enum class AudioPlayKind { Loop, OneShot };

struct AudioPlayRecord {
  std::string clipName;
  AudioPlayKind kind = AudioPlayKind::OneShot;
  float volume = 1.0f;  // as asked, clamped to 0..1
  bool muted = false;   // the backend was muted, so nothing would have been heard
};

class SilentAudioBackend final : public AudioBackend {
 public:
  // A game with no audio device plays for hours: only the latest plays are kept.
  static constexpr size_t MAX_RECORDS = 256;

  SilentAudioBackend();
  void PlayLoop(const AudioClip* clip, float volume) override;
  void StopLoop() override;
  void PauseLoop() override;
  void ResumeLoop() override;
  void SetLoopVolume(float volume) override;
  void PlayOneShot(const AudioClip* clip, float volumeScale) override;
  void SetMuted(bool muted) override;

  // The latest plays, oldest first; at most MAX_RECORDS.
  const std::vector<AudioPlayRecord>& Plays() const { return plays_; }
  // Name of the loop that is playing (paused or not); empty when none.
  const std::string& LoopName() const { return loopName_; }
  bool LoopPaused() const { return loopPaused_; }
  float LoopVolume() const { return loopVolume_; }  // as last asked, clamped to 0..1
  bool Muted() const { return muted_; }

 private:
  void Record(const AudioClip& clip, AudioPlayKind kind, float volume);

  std::vector<AudioPlayRecord> plays_;
  std::string loopName_;
  bool loopPaused_ = false;
  float loopVolume_ = 1.0f;
  bool muted_ = false;
};

}  // namespace engine
