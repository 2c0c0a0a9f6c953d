// The first scene's one job: fade the splash picture out, then load the main scene.
#pragma once

#include "engine/core/world.h"

namespace quintara {

// Before its first frame it tweens the alpha of the picture's Image from where it stands to
// FADED_ALPHA over FADE_SECONDS of game time (the default ease), and when the tween lands the main
// scene loads asynchronously. A picture that is missing, has no Image or cannot be tweened (it is
// inactive) is logged and the main scene loads at once, so the app never stays on the splash.
class Splash final : public engine::ComponentOf<Splash> {
 public:
  static constexpr const char* MAIN_SCENE = "Main";
  static constexpr float FADED_ALPHA = 0.1f;
  static constexpr float FADE_SECONDS = 2.5f;

  engine::ObjectRef splash;  // the splash picture: the Image on it is what fades

  void Start() override;
};

}  // namespace quintara
