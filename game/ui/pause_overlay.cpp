// Showing and hiding the pause screen with the app's pause.
#include "game/ui/pause_overlay.h"

#include "engine/core/check.h"

namespace quintara {

void PauseOverlay::OnAppPause(bool paused) {
  engine::GameObject* shown = screen.Get();
  ENGINE_CHECK_OR_RETURN(shown != nullptr, , "PauseOverlay: the pause screen is gone");
  shown->SetActive(paused);
}

}  // namespace quintara
