// What an editor binds to a scene's start: listeners run once, before their object's first frame.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/listener_list.h"

namespace quintara {

class StartBinding final : public engine::ComponentOf<StartBinding> {
 public:
  engine::ListenerList onStart{"StartBinding listener"};

  void Start() override { onStart.Invoke(); }
  void OnDestroy() override { onStart.RemoveAllListeners(); }
};

}  // namespace quintara
