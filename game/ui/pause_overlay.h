// The pause a player understands: while the app is paused (sent to the background, or its window
// without focus) a screen over the last frame says so and how to come back, until the tap that
// resumes. The game pauses itself the same way on the back key during a run: the same screen over
// a game whose time stands still and whose music waits, until a tap on it. The pause is the app's
// or the screen's: no Paused or Resumed game event is raised.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"

namespace quintara {

class PauseOverlay final : public engine::ComponentOf<PauseOverlay> {
 public:
  // Raised as a pause ends, the app's or the game's, so a run that was rolling can count in.
  static inline engine::WorldEvent<> Resumed{"PauseOverlay Resumed handler"};

  // Shown exactly while the app or the game is paused; on a canvas above every other, so nothing
  // of the game shows through but the dimmed frame. It catches every tap: the one on it resumes.
  engine::ObjectRef screen;

  // The game's own pause; nothing while one is on.
  void Pause();
  // Ends the game's pause (the tap on the screen); nothing while none is on.
  void Resume();
  bool GamePaused() const { return gamePaused_; }

  void OnAppPause(bool paused) override;
  void OnDisable() override;

 private:
  void Show(bool shown) const;
  // The game's pause is let go: game time and the music it paused go on.
  void LetGo();

  bool gamePaused_ = false;
  bool musicPaused_ = false;  // the game's pause paused the music, so it resumes it
};

}  // namespace quintara
