// The count-in's numbers, on real time, over a still game.
#include "game/ui/count_in.h"

#include <algorithm>
#include <cmath>

namespace quintara {

void CountIn::Begin() {
  left_ = SECONDS;
  if (!holding_) {
    holding_ = true;
    GetWorld().GetTime().Hold();
  }
  Object().SetActive(true);
  ShowNumber();
}

void CountIn::End() {
  if (!holding_) return;
  holding_ = false;
  GetWorld().GetTime().Release();
  Object().SetActive(false);
}

void CountIn::OnDisable() {
  if (!holding_) return;
  holding_ = false;
  GetWorld().GetTime().Release();
}

void CountIn::Update() {
  if (!holding_) return;
  left_ -= GetWorld().GetTime().unscaledDeltaTime;
  if (left_ <= 0.0f) return End();
  ShowNumber();
}

void CountIn::ShowNumber() {
  engine::Text* label = number.Get();
  if (label == nullptr) return;
  const float each = SECONDS / static_cast<float>(FROM);
  const int shown = std::clamp(static_cast<int>(std::ceil(left_ / each)), 1, FROM);
  const char digit = static_cast<char>('0' + shown);  // FROM is a single digit
  if (label->text.size() != 1 || label->text[0] != digit) label->text = digit;
  // Each number fades in as its ring comes in large and settles, over the first half of its share.
  // The label itself keeps its size: a label drawn at a new size each frame fills the glyph atlas.
  const float into = 1.0f - (left_ - each * static_cast<float>(shown - 1)) / each;
  const float settle = 1.0f - (1.0f - std::min(into * 2.0f, 1.0f)) * (1.0f - std::min(into * 2.0f, 1.0f));
  label->color.a = 0.35f + 0.65f * settle;
  if (engine::GameObject* r = ring.Get()) {
    const float scale = RING_POP + (1.0f - RING_POP) * settle;
    r->transform.SetLocalScale(engine::Vec3(scale, scale, 1.0f));
  }
}

}  // namespace quintara
