// Showing and hiding the pause screen with the app's pause and the game's own.
#include "game/ui/pause_overlay.h"

#include <utility>

#include "engine/core/check.h"
#include "game/sound/sound_manager.h"

namespace quintara {

void PauseOverlay::Show(bool shown) const {
  engine::GameObject* o = screen.Get();
  ENGINE_CHECK_OR_RETURN(o != nullptr, , "PauseOverlay: the pause screen is gone");
  o->SetActive(shown);
}

void PauseOverlay::OnAppPause(bool paused) {
  Show(paused || gamePaused_);
  if (paused) return;
  // The tap that brought the app back ends the game's pause under it too: it was meant to resume.
  LetGo();
  Resumed(GetWorld()).Raise();
}

void PauseOverlay::Pause() {
  if (gamePaused_) return;
  gamePaused_ = true;
  GetWorld().GetTime().Hold();
  SoundManager* sound = SoundManager::Instance(GetWorld());
  musicPaused_ = sound != nullptr && sound->musicState == PlayingState::Playing;
  if (musicPaused_) sound->PauseMusic();
  Show(true);
}

void PauseOverlay::Resume() {
  if (!gamePaused_) return;
  LetGo();
  Show(false);
  Resumed(GetWorld()).Raise();
}

void PauseOverlay::LetGo() {
  if (!gamePaused_) return;
  gamePaused_ = false;
  GetWorld().GetTime().Release();
  SoundManager* sound = SoundManager::Instance(GetWorld());
  if (std::exchange(musicPaused_, false) && sound != nullptr) sound->ResumeMusic();
}

void PauseOverlay::OnDisable() { LetGo(); }

}  // namespace quintara
