// A world's audio: the backend its sources play on (a silent one that records plays unless the
// platform sets one) and which source holds each backend's loop.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class AudioBackend;
class AudioSource;

AudioBackend& Audio(World& world);
void SetAudioBackend(World& world, AudioBackend* backend);  // not owned; null: back to the silent one

class AudioState final : public WorldExtension {
 public:
  explicit AudioState(World& world);
  ~AudioState() override;

  AudioBackend& Backend() { return *backend_; }
  void SetBackend(AudioBackend* backend);
  // The source playing the backend's loop, by handle: a source that has gone holds nothing.
  const AudioSource* LoopOwner(const AudioBackend& backend) const;
  void SetLoopOwner(const AudioBackend& backend, AudioSource& source);
  void ForgetLoopOwner(const AudioSource& source);

 private:
  std::unique_ptr<AudioBackend> silent_;
  AudioBackend* backend_;
  std::vector<std::pair<const AudioBackend*, Ref<AudioSource>>> loopOwners_;
};

}  // namespace engine
