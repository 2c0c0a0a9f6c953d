// The character catalogue. Until it lands this keeps the interface: the ball's material.
#pragma once

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace quintara {

class CharacterManager final : public engine::ComponentOf<CharacterManager> {
 public:
  static inline CharacterManager* Instance = nullptr;
  engine::MaterialPtr currentMaterial;  // set by the scene

  engine::MaterialPtr GetCurrentCharacterMaterial() const { return currentMaterial; }

  void OnCreate() override {
    if (Instance != nullptr && Instance != this) {
      GetWorld().DestroyImmediate(&Object());
      return;
    }
    Instance = this;
    GetWorld().SurviveLoads(&Object());
  }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace quintara
