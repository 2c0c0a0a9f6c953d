// A label as the player's settings want it: its words (when it shows a named text) in the player's
// language, and its size one step up with larger text. It follows both while it is enabled, and
// one hidden through a change catches up when it is shown.
#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/texts/text_id.h"

namespace quintara {

class Caption final : public engine::ComponentOf<Caption> {
 public:
  // One step of the type scale; display type (the title, the score, big numbers) keeps its size.
  static constexpr float LARGER_TEXT_SCALE = 1.2f;
  static constexpr float DISPLAY_SIZE = 64.0f;  // reference pixels: this and larger keep their size

  // `size`: the label's font size with standard text. Without `shown` the label's text is its
  // owner's to write (numbers, marks) and only its size follows the settings.
  Caption(std::optional<TextId> shown, float size) : text(shown), size_(size) {}

  std::optional<TextId> text;

  // Shows another named text from now on.
  void Show(TextId shown);
  // The size of a label of `size` with the world's text size.
  static float SizeFor(engine::World& world, float size);

  // Made in a hidden panel it still has its size and words at once; then it follows while enabled.
  void OnCreate() override { Apply(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  float size_;
  engine::Connection languageChanged_;  // both held while enabled
  engine::Connection settingsChanged_;
};

}  // namespace quintara
