// Every label that shows words holds the longest of them in both languages, at the phone sizes the
// game is laid out for, with standard and with larger text, measured with the fonts the game draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "engine/platform/world_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/main_screens.h"
#include "game/scenes/scenes.h"
#include "game/scenes/settings_panel_object.h"
#include "game/scenes/shop_scene.h"
#include "game/scenes/splash_scene.h"
#include "game/settings/player_settings.h"
#include "game/texts/texts.h"
#include "game/ui/caption.h"
#include "game/ui/tip_box.h"
#include "game/ui/ui_manager.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/gles/text_atlas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/ttf_glyph_source.h"

namespace quintara {
namespace {

using Texts = std::vector<TextId>;

// Labels whose words the code changes: by the name of the object they lie in (theirs or a parent's).
const std::map<std::string, Texts> CHANGING = {
    {scene::button::DAILY_REWARD, {TextId::DAILY_REWARD_DUE}},
    {scene::button::GIFT, {TextId::GIFT_READY, TextId::GIFTS_CLAIMED}},
    {"TipBox", {TextId::NO_ADS}},
    {scene::settings_button::SOUND, {TextId::ON, TextId::OFF}},
    {scene::settings_button::MUSIC, {TextId::ON, TextId::OFF}},
    {scene::settings_button::VIBRATION, {TextId::ON, TextId::OFF}},
    {scene::settings_button::REDUCED_MOTION, {TextId::ON, TextId::OFF}},
    {scene::settings_button::LARGER_TEXT, {TextId::ON, TextId::OFF}},
    {scene::settings_button::LANGUAGE, {TextId::LANGUAGE_ENGLISH, TextId::LANGUAGE_CHINESE}},
    {scene::settings_button::VISION,
     {TextId::VISION_TYPICAL, TextId::VISION_DEUTERANOPIA, TextId::VISION_PROTANOPIA, TextId::VISION_TRITANOPIA}},
};

// What a label may show: its caption's words, or those of the changing label it lies in.
Texts WordsOf(const engine::Text& label) {
  // The search starts at the label's own object and climbs, so the nearest listed name wins. A
  // listed name is also tried before the caption, so a changing label is measured with its listed
  // words even if it carries a caption too.
  for (const engine::GameObject* o = &label.Object(); o != nullptr; o = o->transform.Parent()) {
    if (const auto found = CHANGING.find(o->Name()); found != CHANGING.end()) return found->second;
  }
  const auto* caption = label.Object().GetComponent<Caption>();
  // A label with neither a listed name nor a caption with a text gets an empty list, and the
  // caller then measures nothing for it. A new label whose words are set by code therefore needs
  // an entry in CHANGING, or it passes unmeasured.
  return caption != nullptr && caption->text ? Texts{*caption->text} : Texts{};
}

// The window, texture and atlas are made once and shared by the whole suite, while each call of
// Overflowing builds a world of its own. No scene, language or text size carries over from one
// combination to the next.
class TextFit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // This has to come before the window is created, because SDL picks its video driver when video
    // starts up. The last argument, 1, replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window_ = platform::SdlWindow::Create({.width = 64, .height = 64, .vsync = false, .samples = 0}, error).release();
    // A failed ASSERT returns from this function at once, so the later steps never dereference a
    // null window_ or texture_. The pointers not yet reached stay null.
    ASSERT_NE(window_, nullptr) << error;
    texture_ = platform::UiAtlas::Create({}, error).release();
    ASSERT_NE(texture_, nullptr) << error;
    atlas_ = platform::TextAtlas::Create(*texture_, platform::TtfGlyphSource::Create({}, error), error).release();
    ASSERT_NE(atlas_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    // Deletion runs in the reverse order of creation, since the atlas was built on the texture.
    // After a setup that stopped early some of these are null, and deleting null does nothing.
    delete atlas_;
    delete texture_;
    delete window_;
  }

  // The labels of the scene that do not hold their words, as "scene/label: text (width x height
  // in a box of width x height)".
  std::vector<std::string> Overflowing(const char* sceneName, Language language, engine::Screen screen,
                                       bool largerText) {
    // The phone is declared before the world, so it is destroyed after the world that was handed
    // its services.
    platform::DesktopPlatform phone;
    engine::World world(engine::WorldDesc{.seed = 1, .fixedStep = 1.0f / 60.0f});
    engine::SetPlatformServices(world, phone.Services());
    // Screen, language and text size are all set before the scene is loaded, so its labels come up
    // with them already in place.
    world.GetScreen() = screen;
    SetLanguage(world, language);
    PlayerSettings::Of(world).SetLargerText(largerText);
    scene::RegisterScenes(world);
    world.LoadSceneNow(sceneName);
    std::vector<engine::Canvas*> canvases;
    world.FindComponents(canvases);
    std::vector<std::string> overflowing;
    for (const engine::Canvas* canvas : canvases) {
      std::vector<engine::Text*> labels;
      canvas->Object().GetComponentsInChildren(labels, true);
      for (const engine::Text* label : labels) {
        const engine::UiRect box = label->Object().GetComponent<engine::RectTransform>()->ScreenRect();
        // The box is in screen pixels while fontSize is in canvas units, so the size is scaled to
        // match: 40 units on a canvas with a factor of 0.5625 are measured at 22.5 pixels.
        const float sizePx = label->fontSize * canvas->ScaleFactor();
        for (const TextId id : WordsOf(*label)) {
          const std::string_view words = TextIn(language, id);
          atlas_->BeginFrame();
          // Layout is given no box width, so words too wide for their box are not wrapped here and
          // show up as too wide.
          const platform::TextLayout& layout = atlas_->Layout(words, sizePx);
          float width = 0.0f;
          // A text may have several lines. The widest one counts against the width of the box, and
          // the height of the whole layout against its height.
          for (const platform::TextLine& line : layout.lines) width = std::max(width, line.width);
          // Half a pixel of excess is allowed in each direction: a box 120 wide takes words up to
          // 120.5.
          if (width <= box.width + 0.5f && layout.height <= box.height + 0.5f) continue;
          // The numbers are rounded to whole pixels, so a narrow miss can print equal sizes: 120.4
          // in 119.8 reads as 120 in 120.
          overflowing.push_back(fmt::format("{}/{}: {} ({:.0f} x {:.0f} in {:.0f} x {:.0f})", sceneName,
                                            label->Object().Name(), words, width, layout.height, box.width,
                                            box.height));
        }
      }
    }
    return overflowing;
  }

  // Static, because the suite's setup and teardown are static functions. These raw pointers own
  // their objects until the teardown deletes them.
  static platform::SdlWindow* window_;
  static platform::UiAtlas* texture_;
  static platform::TextAtlas* atlas_;
};

platform::SdlWindow* TextFit::window_ = nullptr;
platform::UiAtlas* TextFit::texture_ = nullptr;
platform::TextAtlas* TextFit::atlas_ = nullptr;

TEST_F(TextFit, EveryLabelHoldsItsLongestWordsInBothLanguagesAtBothPhoneSizesAlsoWithLargerText) {
  for (const char* sceneName : {scene::SPLASH, scene::MAIN, scene::SHOP}) {
    for (const Language language : LANGUAGES) {
      // Both screens have the same 9:16 shape, so they differ in pixel size and not in
      // proportions.
      for (const engine::Screen screen : {engine::Screen{405, 720}, engine::Screen{1080, 1920}}) {
        for (const bool largerText : {false, true}) {
          for (const std::string& label : Overflowing(sceneName, language, screen, largerText)) {
            // ADD_FAILURE does not stop the test, so one run lists the overflowing labels of all
            // combinations.
            ADD_FAILURE() << label << " at " << screen.width << "x" << screen.height
                          << (largerText ? " with larger text" : "");
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quintara
