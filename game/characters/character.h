// One look of the ball: sits on the root of a character template, with its name (the key of its
// bought flag), whether it is free, and the colour of its own material.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "game/texts/text_id.h"

namespace quintara {

class Character final : public engine::ComponentOf<Character> {
 public:
  int characterSequenceNumber = 0;  // written by the carousel on each display copy
  std::string characterName;        // upper case from creation on: the store key of its flag
  bool isFree = false;
  TextId shownName = TextId::COUNT;  // the name the character screen shows; none: characterName
  engine::Color color{1.0f};         // of the root renderer's material, taken at creation

  bool IsUnlocked() const;
  // True when the character is (now) bought; false, with nothing changed, when the gems do not
  // reach the price. The flag is on disk before the gems are taken.
  bool Unlock();

  void OnCreate() override;
};

// The name as the store keys it.
std::string CharacterKey(std::string_view characterName);

}  // namespace quintara
