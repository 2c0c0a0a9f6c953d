// Builds the settings panel: the title and the close button at the top, then one row a setting,
// the sound and music switches first with their volumes under them.
#include "game/scenes/settings_panel_object.h"

#include "game/scenes/screen_blocks.h"

namespace quintara::scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

// The helpers build widgets and hand pointers to the changing parts to a SettingsPanel component,
// whose methods the buttons call. CreateSettingsPanel makes the hidden root with that component
// first, then the card, then the rows, because a button needs both a panel to call and a card to
// sit on. Each row helper puts a label at the left and its controls at the right, and returns the
// parts that show the setting's value, which the caller stores in the panel's fields.
constexpr Vec2 CARD_SIZE{700.0f, 1120.0f};
constexpr float CARD_Y = 40.0f;  // over the header: the panel wants the whole screen
constexpr float PADDING = 24.0f;
constexpr float TITLE_Y = 490.0f;
constexpr float FIRST_ROW_Y = 370.0f;
// Rows go down from 370 in steps of 104, which leaves 8 between controls 96 high. The ninth row,
// index 8, is centred at 370 - 832 = -462 and ends at -510, inside the card's lower edge at -560.
// A tenth would be centred at -566, outside the card.
constexpr float ROW_STEP = 104.0f;
constexpr float CONTROL_HEIGHT = 96.0f;  // a finger's target on a phone
constexpr float SWITCH_WIDTH = 200.0f;
constexpr float CHOICE_WIDTH = 330.0f;
constexpr float STEP_BUTTON = 96.0f;
constexpr float PERCENT_WIDTH = 100.0f;

// A row's label at the left of the card, as wide as its control leaves.
void RowLabel(World& world, GameObject& row, TextId text, float controlWidth) {
  // The 12 is the gap between label and control. A switch leaves 700 - 48 - 200 - 12 = 440 for the
  // text, a volume row 348, a choice 310.
  const float width = CARD_SIZE.x - 2.0f * PADDING - controlWidth - 12.0f;
  Label(world, row, "Label", text, look::BODY_SIZE, Pinned({0.0f, 0.5f}, {PADDING, 0.0f}, {width, CONTROL_HEIGHT}),
        On::Dark, engine::TextAlignX::Left);
}

// Stretched between the card's side edges with no extra width, so a row is as wide as the card;
// the sums in RowLabel start from that width.
GameObject& Row(World& world, GameObject& card, int index) {
  return Widget(world, card, "Row",
                {.anchorMin = {0.0f, 0.5f},
                 .anchorMax = {1.0f, 0.5f},
                 .size = {0.0f, CONTROL_HEIGHT},
                 .position = {0.0f, FIRST_ROW_Y - ROW_STEP * static_cast<float>(index)}});
}

// A pill at the row's right end with a caption in it.
SettingsPanel::Switch Pill(World& world, GameObject& row, const char* name, float width, const engine::Color& fill,
                           TextId text, Click click) {
  GameObject& o = Widget(world, row, name, Pinned({1.0f, 0.5f}, {-PADDING, 0.0f}, {width, CONTROL_HEIGHT}));
  // A corner radius of half the height, 48, rounds the ends into half circles.
  engine::Image& background = Fill(o, fill, CONTROL_HEIGHT * 0.5f, "", true);
  engine::Text& label = Label(world, o, "Value", text, look::BODY_SIZE, FullScreen(), LabelOn(fill));
  OnClick(o, std::move(click));
  // The value goes back as the label's Caption rather than its Text, since its words are chosen by
  // TextId.
  return {&background, label.Object().GetComponent<Caption>()};
}

// A switch is built in its off look: the OFF caption on the same fill that the panel receives as
// offFill.
SettingsPanel::Switch SwitchRow(World& world, GameObject& card, int index, TextId text, const char* name,
                                SettingsPanel& panel, void (SettingsPanel::*toggle)()) {
  GameObject& row = Row(world, card, index);
  RowLabel(world, row, text, SWITCH_WIDTH);
  return Pill(world, row, name, SWITCH_WIDTH, look::BUTTON, TextId::OFF, Call(panel, toggle));
}

// Only the caption is returned, because a choice keeps one fill whatever its value.
engine::Ref<Caption> ChoiceRow(World& world, GameObject& card, int index, TextId text, TextId shown, const char* name,
                               SettingsPanel& panel, void (SettingsPanel::*next)()) {
  GameObject& row = Row(world, card, index);
  RowLabel(world, row, text, CHOICE_WIDTH);
  return Pill(world, row, name, CHOICE_WIDTH, look::LIGHT_BUTTON, shown, Call(panel, next)).value;
}

// − 80% +
engine::Ref<engine::Text> VolumeRow(World& world, GameObject& card, int index, TextId text, const char* down,
                                    const char* up, SettingsPanel& panel, void (SettingsPanel::*lower)(),
                                    void (SettingsPanel::*raise)()) {
  GameObject& row = Row(world, card, index);
  // Laid out from the right edge: plus at -24, the percentage at -24 - 96 = -120, minus at -120 -
  // 100 = -220. Together they take 292, the width withheld from the label.
  const float width = 2.0f * STEP_BUTTON + PERCENT_WIDTH;
  RowLabel(world, row, text, width);
  RoundButton(world, row, up, Pinned({1.0f, 0.5f}, {-PADDING, 0.0f}, Vec2(STEP_BUTTON)), look::BUTTON, "plus",
              Call(panel, raise));
  engine::Text& percent =
      Label(world, row, "Percent", "100%", look::BODY_SIZE,
            Pinned({1.0f, 0.5f}, {-PADDING - STEP_BUTTON, 0.0f}, {PERCENT_WIDTH, CONTROL_HEIGHT}), On::Dark);
  RoundButton(world, row, down, Pinned({1.0f, 0.5f}, {-PADDING - STEP_BUTTON - PERCENT_WIDTH, 0.0f}, Vec2(STEP_BUTTON)),
              look::BUTTON, "minus", Call(panel, lower));
  return &percent;
}

}  // namespace

SettingsPanel& CreateSettingsPanel(World& world, GameObject& parent) {
  GameObject& o = Widget(world, parent, "SettingsPanel", FullScreen(), false);
  auto& panel = o.AddComponent<SettingsPanel>();
  panel.onFill = look::SWITCH_ON;
  panel.onInk = InkOn(look::SWITCH_ON);
  panel.offFill = look::BUTTON;
  panel.offInk = look::TEXT;
  GameObject& card = Card(world, o, {0.0f, CARD_Y}, CARD_SIZE, Around::Dimmed);
  // The title reaches 230 either side of the centre and the close button begins at 350 - 20 - 96 =
  // 234, so a wider title box would run under the button.
  Label(world, card, "Title", TextId::SETTINGS_TITLE, look::HEADING_SIZE,
        At({0.0f, TITLE_Y}, {460.0f, look::HEADING_BOX}), On::Dark);
  RoundButton(world, card, settings_button::CLOSE, Pinned({1.0f, 1.0f}, {-20.0f, -20.0f}, Vec2(STEP_BUTTON)),
              look::BUTTON, "close", Call(panel, &SettingsPanel::Close));

  namespace name = settings_button;
  // The order of the statements below is the order on screen: each takes the next index, so a row
  // can be inserted or moved without renumbering the others.
  int row = 0;
  panel.sound = SwitchRow(world, card, row++, TextId::SETTING_SOUND, name::SOUND, panel, &SettingsPanel::ToggleSound);
  panel.music = SwitchRow(world, card, row++, TextId::SETTING_MUSIC, name::MUSIC, panel, &SettingsPanel::ToggleMusic);
  // The down name and the lowering method come before their counterparts; both pairs share a type,
  // so a swap would still compile.
  panel.musicVolume =
      VolumeRow(world, card, row++, TextId::SETTING_MUSIC_VOLUME, name::MUSIC_VOLUME_DOWN, name::MUSIC_VOLUME_UP, panel,
                &SettingsPanel::MusicVolumeDown, &SettingsPanel::MusicVolumeUp);
  panel.effectsVolume =
      VolumeRow(world, card, row++, TextId::SETTING_EFFECTS_VOLUME, name::EFFECTS_VOLUME_DOWN, name::EFFECTS_VOLUME_UP,
                panel, &SettingsPanel::EffectsVolumeDown, &SettingsPanel::EffectsVolumeUp);
  panel.vibration =
      SwitchRow(world, card, row++, TextId::SETTING_VIBRATION, name::VIBRATION, panel, &SettingsPanel::ToggleVibration);
  panel.language = ChoiceRow(world, card, row++, TextId::SETTING_LANGUAGE, TextId::LANGUAGE_ENGLISH, name::LANGUAGE,
                             panel, &SettingsPanel::NextLanguage);
  panel.vision = ChoiceRow(world, card, row++, TextId::SETTING_COLOUR_VISION, TextId::VISION_TYPICAL, name::VISION,
                           panel, &SettingsPanel::NextVision);
  panel.reducedMotion = SwitchRow(world, card, row++, TextId::SETTING_REDUCED_MOTION, name::REDUCED_MOTION, panel,
                                  &SettingsPanel::ToggleReducedMotion);
  panel.largerText = SwitchRow(world, card, row++, TextId::SETTING_LARGER_TEXT, name::LARGER_TEXT, panel,
                               &SettingsPanel::ToggleLargerText);
  AddAppear(card);
  return panel;
}

}  // namespace quintara::scene
