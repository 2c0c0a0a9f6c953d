// One gem on the path: when the ball collects it, it rises 4 units in half a second, vanishes and
// goes back to the gem pool.
#pragma once

#include "engine/core/world.h"

namespace quintara {

class GemController final : public engine::ComponentOf<GemController> {
 public:
  // Called by the ball after it switched the gem's volume off.
  void GoUp();

 private:
  engine::Routine Rise();
};

}  // namespace quintara
