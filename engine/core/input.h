// Input model: the primary pointer (left mouse button or first touch), keys, and whether the
// pointer is over the UI. Sources (SDL events, a script, the autoplay bot) fill it once per frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key : uint8_t { Space, A, S, Escape, F11, Count };

struct InputState {
  bool pointerDown = false;  // went down this frame
  bool pointerHeld = false;
  bool pointerUp = false;  // released this frame
  Vec2 pointerPosition{0.0f};
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyUp{};
};

class World;

// Fills the state of the coming frame; edges (down, up) are cleared by the model before each call.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Sample(InputState& state, World& world) = 0;
};

class Input {
 public:
  bool PointerDown() const { return state_.pointerDown; }
  bool PointerHeld() const { return state_.pointerHeld; }
  bool PointerUp() const { return state_.pointerUp; }
  Vec2 PointerPosition() const { return state_.pointerPosition; }
  bool KeyHeld(Key key) const { return state_.keyHeld[static_cast<size_t>(key)]; }
  bool KeyUp(Key key) const { return state_.keyUp[static_cast<size_t>(key)]; }
  bool PointerOverUI() const { return pointerOverUI_; }
  void SetPointerOverUI(bool over) { pointerOverUI_ = over; }

  // Sources are sampled in order; later ones may add to what earlier ones set. Not owned.
  void AddSource(InputSource* source) { sources_.push_back(source); }
  void RemoveSource(InputSource* source);
  void Sample(World& world);

  const InputState& State() const { return state_; }

 private:
  InputState state_;
  bool pointerOverUI_ = false;
  std::vector<InputSource*> sources_;
};

// A scripted source for tests and simulations: taps and key holds at given frames.
class ScriptedInput final : public InputSource {
 public:
  void TapAtFrame(uint64_t frame, Vec2 position = {0.0f, 0.0f});
  void HoldKey(Key key, uint64_t fromFrame, uint64_t toFrame);  // held on frames [from, to]
  // A tap in the very next sampled frame.
  void TapNextFrame(Vec2 position = {0.0f, 0.0f}) { pendingTap_ = true, pendingPosition_ = position; }
  void Sample(InputState& state, World& world) override;

 private:
  struct Tap {
    uint64_t frame;
    Vec2 position;
  };
  struct Hold {
    Key key;
    uint64_t from, to;
  };
  std::vector<Tap> taps_;
  std::vector<Hold> holds_;
  bool pendingTap_ = false;
  bool tapHeld_ = false;
  Vec2 pendingPosition_{0.0f};
};

}  // namespace engine
