// The test panel's buttons and labels.
#include "game/services/sdk_test_panel.h"

#include <utility>
#include <vector>

#include "engine/core/check.h"
#include "engine/ui/text.h"
#include "game/services/zqs_sdk_interface.h"
#include "game/texts/texts.h"

namespace quintara {

// Wires the buttons below the panel's object to the SDK facade and keeps their labels in step with
// two flags. Start prepares the SDK and gives each button found a listener; a press then reaches
// OnBtnClick, which picks the operation by the button's object name. isOn holds what the banner
// button does next and isEn the label language, and both the click branches and Translate read
// them. Update handles the back key apart from the buttons.
void example::Start() {
  engine::World& world = GetWorld();
  ZQSSDKInterface& sdk = ZQSSDKInterface::Instance(world);
  sdk.Init();
  // Both assignments replace the handler the slot held. Even an empty handler counts as set:
  // ZQSSDKCallback::OnGetGiftInfo writes its closing log line only when its slot is filled.
  sdk.OnVideoCallBack = [](CallBackStatus) {};
  sdk.OnGetGiftInfo = [](int32_t, const std::string&, const std::string&) {};
  std::vector<engine::Button*> buttons;
  Object().GetComponentsInChildren(buttons);
  for (engine::Button* button : buttons) {
    // The panel and the button are looked up again at each press, and the press is dropped when
    // either is null.
    button->onClick.AddListener([self = engine::Ref<example>(this), target = engine::Ref<engine::Button>(button)] {
      example* panel = self.Get();
      engine::Button* pressed = target.Get();
      if (panel != nullptr && pressed != nullptr) panel->OnBtnClick(*pressed);
    });
  }
}

void example::Update() {
  if (!GetWorld().GetInput().KeyUp(engine::Key::Escape)) return;
  ZQSSDKInterface& sdk = ZQSSDKInterface::Instance(GetWorld());
  if (sdk.IsSupportExit()) sdk.SDKExit();
}

engine::Text* example::LabelOf(const engine::GameObject& button) {
  std::vector<engine::Text*> labels;
  button.GetComponentsInChildren(labels, true);
  ENGINE_CHECK_OR_RETURN(!labels.empty(), nullptr, "SdkTest: the button \"{}\" has no label", button.Name());
  return labels.front();
}

Language example::LabelLanguage() const { return isEn ? Language::English : Language::Chinese; }

void example::SetLabel(std::string_view buttonName, TextId text) const {
  const engine::GameObject* button = GetWorld().Find(buttonName);
  ENGINE_CHECK_OR_RETURN(button != nullptr, , "SdkTest: no button \"{}\" to label", buttonName);
  if (engine::Text* label = LabelOf(*button)) label->text = TextIn(LabelLanguage(), text);
}

// The names must match the scene's objects and the table in Translate; an unknown name is logged
// and does nothing more.
void example::OnBtnClick(engine::Button& Btn) {
  const std::string& name = Btn.Object().Name();
  engine::log::Info(name);
  ZQSSDKInterface& sdk = ZQSSDKInterface::Instance(GetWorld());
  if (name == "gift_exchange") {
    sdk.ExchangeGift("0");
  } else if (name == "show_splash") {
    if (sdk.GetSplashFlag()) sdk.ShowSplash();
  } else if (name == "show_inters") {
    if (sdk.GetIntersFlag()) sdk.ShowInters();
  } else if (name == "show_video") {
    if (sdk.GetVideoFlag()) sdk.ShowVideo();
  } else if (name == "banner") {
    // A press that cannot show its new state changes nothing, so the label never lies.
    engine::Text* label = LabelOf(Btn.Object());
    if (label == nullptr) return;
    // The label names the next press: from isOn false, a press hides the banner, sets isOn to true
    // and shows SDK_SHOW_BANNER.
    if (isOn) {
      isOn = false;
      label->text = TextIn(LabelLanguage(), TextId::SDK_HIDE_BANNER);
      sdk.ShowBanner();
    } else {
      isOn = true;
      label->text = TextIn(LabelLanguage(), TextId::SDK_SHOW_BANNER);
      sdk.HideBanner();
    }
  } else if (name == "rate") {
    if (sdk.GetRateFlag()) sdk.Evaluation();
  } else if (name == "show_elect") {
    if (sdk.GetElectFlag()) sdk.ShowElect("click");
  } else if (name == "translation") {
    engine::Text* label = LabelOf(Btn.Object());
    if (label == nullptr) return;
    // Flipped before any text is fetched, because LabelLanguage reads isEn: false becomes true, so
    // this label and those set by Translate come out in English.
    isEn = !isEn;
    label->text = TextIn(LabelLanguage(), TextId::SDK_OTHER_LANGUAGE);
    Translate();
  }
}

void example::Translate() {
  // The "translation" button is absent because its click branch sets its label. The banner entry
  // must choose by isOn as OnBtnClick does, or a language change would swap its meaning.
  const std::pair<const char*, TextId> labels[] = {
      {"gift_exchange", TextId::SDK_GIFT_EXCHANGE},
      {"show_inters", TextId::SDK_SHOW_INTERS},
      {"show_splash", TextId::SDK_SHOW_SPLASH},
      {"show_video", TextId::SDK_SHOW_VIDEO},
      {"banner", isOn ? TextId::SDK_SHOW_BANNER : TextId::SDK_HIDE_BANNER},
      {"rate", TextId::SDK_RATE},
      {"show_elect", TextId::SDK_SHOW_ELECT},
  };
  // A button that is missing or has no label is skipped, and the rest are still relabelled.
  for (const auto& [button, text] : labels) SetLabel(button, text);
}

}  // namespace quintara
