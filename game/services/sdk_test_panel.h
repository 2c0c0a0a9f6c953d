// The publisher SDK's test panel: one button per SDK operation, found by its object name, and a
// toggle between English and Chinese labels. It is its own scene ("SdkTest"), never part of the
// game's. Being a receiver of the SDK's messages, it can take them itself when its object is named
// "(zqssdk_callback)".
#pragma once

#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/zqs_sdk_callback.h"
#include "game/texts/language.h"
#include "game/texts/text_id.h"

namespace quintara {

class example final : public engine::ComponentOf<example, ZQSSDKCallback> {
 public:
  // The banner button's next press shows the banner (true) or hides it (false).
  bool isOn = false;
  bool isEn = false;

  void OnBtnClick(engine::Button& Btn);

  void Start() override;
  // The back key leaves through the SDK, where the SDK supports that.
  void Update() override;

 private:
  void Translate();
  // The first label below the button; null (logged) when it has none.
  static engine::Text* LabelOf(const engine::GameObject& button);
  // The label of the active object of that name; logged and left when there is none.
  // The labels' language, which the toggle switches apart from the game's.
  Language LabelLanguage() const;
  void SetLabel(std::string_view buttonName, TextId text) const;
};

}  // namespace quintara
