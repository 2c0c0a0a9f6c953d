// A world holding the popup of "Main" and its manager on the real picture decoder and headless
// textures, the popup's ends counted, for the cross-promotion's tests and benchmark.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/platform/world_platform.h"
#include "engine/render/world_pictures.h"
#include "game/scenes/cross_promotion_popup.h"
#include "game/services/cross_promotion_manager.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/headless/headless_textures.h"
#include "platform/sdl_image/sdl_picture_decoder.h"

namespace quintara::testing {

class PromotionWorld {
 public:
  explicit PromotionWorld(const CrossPromotionSettings& settings, uint64_t seed = 3)
      : phone_(platform::DesktopDeviceDesc{.opener = "true"}), world_({.seed = seed, .fixedStep = 1.0f / 60.0f}) {
    engine::SetPlatformServices(world_, phone_.Services());
    engine::SetPictureBackends(world_, {.decoder = &decoder_, .textures = &textures_});
    CrossPromotionSettings::Set(world_, settings);
    world_.RegisterScene("Promotion", scene::BuildCrossPromotionPopup);
    exits_ = CrossPromotionManager::PopupExit(world_).Add([this] { ++exitCount_; });
  }

  // Opens the scene; its first frame starts the promotion.
  void Open() { world_.LoadSceneNow("Promotion"); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Step();
  }
  // Steps a frame a millisecond (pictures are decoded on a thread meanwhile) until the promotion
  // ends once more or the popup shows, at most 5 s.
  bool StepUntilSettled() {
    const int before = exitCount_;
    for (int i = 0; i < 5000 && exitCount_ == before && !PopupShown(); ++i) {
      world_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return exitCount_ > before || PopupShown();
  }

  engine::World& GetWorld() { return world_; }
  platform::DesktopPlatform& Phone() { return phone_; }
  platform::HeadlessTextures& Textures() { return textures_; }
  CrossPromotionManager& Manager() { return *CrossPromotionManager::Instance(world_); }
  int Exits() const { return exitCount_; }
  bool PopupShown() {
    CrossPromotionManager* manager = CrossPromotionManager::Instance(world_);
    engine::GameObject* panel = manager != nullptr ? manager->crossPromotionPanel.Get() : nullptr;
    return panel != nullptr && panel->ActiveSelf();
  }
  std::string Title() { return Manager().gameTitle->text; }
  std::string Description() { return Manager().gameText->text; }
  uint32_t PictureId() { return Manager().gameImage->textureId; }

 private:
  platform::DesktopPlatform phone_;  // these outlive the world
  platform::SdlPictureDecoder decoder_;
  platform::HeadlessTextures textures_;
  engine::World world_;
  int exitCount_ = 0;
  engine::Connection exits_;
};

}  // namespace quintara::testing
