// The tip popup: one per world, reached through GetInstance(world), with no behaviour of its own.
#pragma once

#include "game/foundation/scene_singleton.h"

namespace quintara {

class TipPopup final : public SceneSingleton<TipPopup> {
 public:
  static constexpr const char* CLASS_NAME = "TipPopup";
};

}  // namespace quintara
