// Per-world state of the engine's modules (physics, store, downloads, audio, canvases) and of the
// game (its single instances): one of each type per world, made on first use with the world, told
// about the frame's phases, and destroyed with the world after its objects, newest first. The core
// knows none of the modules; each keeps its own state here.
#pragma once

namespace engine {

class WorldExtension {
 public:
  WorldExtension() = default;
  WorldExtension(const WorldExtension&) = delete;
  WorldExtension& operator=(const WorldExtension&) = delete;
  virtual ~WorldExtension() = default;

  // Step 2, after queued messages: answers that arrived (downloads) are handed over here.
  virtual void AfterMessages() {}
  // Step 4: trigger contacts that began since the last frame are reported here.
  virtual void ReportContacts() {}
  // Step 8, after end-of-frame destruction and a scene load.
  virtual void AfterFrame() {}
  // The app went to the background (true) or came back; and the app asked to quit.
  virtual void Paused(bool /*paused*/) {}
  virtual void Quitting() {}
  // The world is ending: runs before its objects go (downloads are cancelled here, so no answer
  // reaches a component on its way out).
  virtual void Ending() {}
  // Part of World::Validate: tests the extension's own invariants from scratch, logs each broken
  // one and returns false if any is.
  virtual bool Validate() const { return true; }
};

// Told when an object that asked for it moves (its transform or an ancestor's changed); physics
// registers one so volumes follow their objects.
class TransformObserver {
 public:
  virtual void TransformChanged(class GameObject& object) = 0;

 protected:
  ~TransformObserver() = default;
};

}  // namespace engine
