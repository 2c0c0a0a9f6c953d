// The pause a player understands: while the app is paused (sent to the background, or its window
// without focus) a screen over the last frame says so and how to come back, until the tap that
// resumes. The pause is the app's: the game hears of it only as the engine's app pause, and no
// Paused or Resumed game event is raised.
#pragma once

#include "engine/core/world.h"

namespace quintara {

class PauseOverlay final : public engine::ComponentOf<PauseOverlay> {
 public:
  // Shown exactly while the app is paused; on a canvas above every other, so nothing of the game
  // shows through but the dimmed frame.
  engine::ObjectRef screen;

  void OnAppPause(bool paused) override;
};

}  // namespace quintara
