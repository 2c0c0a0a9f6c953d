// Scene content that shows one object exactly while another is shown: a widget that no screen
// operation switches on (the daily reward button) rides along with one that a screen does.
#pragma once

#include "engine/core/world.h"

namespace quintara {

class ShowAlongside final : public engine::ComponentOf<ShowAlongside> {
 public:
  engine::ObjectRef target;  // switched on and off with this component's object

  void OnEnable() override { SetTarget(true); }
  void OnDisable() override { SetTarget(false); }

 private:
  void SetTarget(bool active) const {
    if (engine::GameObject* o = target.Get()) o->SetActive(active);
  }
};

}  // namespace quintara
