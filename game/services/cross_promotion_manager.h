// The cross-promotion popup. Until it lands only its exit event exists.
#pragma once

#include "engine/core/event.h"

namespace quintara {

class CrossPromotionManager {
 public:
  static inline engine::Event<> PopupExit{"PopupExit handler"};
};

}  // namespace quintara
