// The splash fade and the load of the main scene when it lands.
#include "game/ui/splash.h"

#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace quintara {

void Splash::Start() {
  engine::World& world = GetWorld();
  const auto loadMain = [&world] { world.LoadSceneAsync(MAIN_SCENE); };
  engine::Image* picture = splash ? splash->GetComponent<engine::Image>() : nullptr;
  if (picture == nullptr) {
    engine::log::Error("splash \"{}\": no picture with an Image to fade; \"{}\" loads at once", Object().Name(),
                       MAIN_SCENE);
    loadMain();
    return;
  }
  engine::TweenHandle fade = engine::tween::Alpha(*picture, FADED_ALPHA, FADE_SECONDS);
  if (!fade.IsRunning()) {
    // The tween said why (an inactive picture); the game must still go on.
    loadMain();
    return;
  }
  fade.OnComplete(loadMain);
}

}  // namespace quintara
