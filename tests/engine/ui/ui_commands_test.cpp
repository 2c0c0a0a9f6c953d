// The UI's draw list: hierarchy and canvas order, window-pixel rects, text scaling, what is skipped.
#include "engine/ui/ui_commands.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::ExpectRect;
using testing::MakeRect;
using UiCommandsTest = testing::UiTest;

// The image goes on r's own object and so draws in r's rect. The reference lets a test set more,
// such as a sprite, or disable it.
Image& AddImage(RectTransform& r, Color color, uint32_t texture = 0) {
  Image& image = r.Object().AddComponent<Image>();
  image.SetColor(color);
  image.textureId = texture;
  return image;
}

// The expected order is depth first: background, panel, the panel's label, then picture. A child
// thus draws over its parent, and a later sibling over everything inside an earlier one.
TEST_F(UiCommandsTest, EmitsQuadsAndTextsInHierarchyOrderScaledToTheWindow) {
  SetScreen(1080, 1920);  // scale 1.5, canvas 720 x 1280
  AddImage(MakeRect(world, "background", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}),
           {0, 0, 0, 1});
  RectTransform& panel = MakeRect(world, "panel", root, {.size = {400, 200}, .position = {0, 100}});
  AddImage(panel, {1, 0, 0, 0.5f}, 7);
  RectTransform& label =
      MakeRect(world, "label", panel.Object(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  Text& text = label.Object().AddComponent<Text>();
  text.text = "得分 42";
  text.fontSize = 40;
  text.alignX = TextAlignX::Left;
  // No size is given here, since SetNativeSize takes it from the texture. SetTexture therefore has
  // to come first.
  RectTransform& picture =
      MakeRect(world, "picture", root, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}});
  RawImage& raw = picture.Object().AddComponent<RawImage>();
  raw.SetTexture(9, {64, 32});
  raw.SetNativeSize();

  RenderFrame frame;
  BuildUiCommands(world, frame);
  ASSERT_EQ(frame.ui.size(), 4u);
  EXPECT_EQ(frame.ui[0].kind, UiCommandKind::Quad);
  ExpectRect(frame.ui[0].rect, {0, 0, 1080, 1920});
  EXPECT_EQ(frame.ui[0].color, Color(0, 0, 0, 1));

  EXPECT_EQ(frame.ui[1].kind, UiCommandKind::Quad);
  // The panel's centre is 100 canvas points above the middle, which is 150 pixels; half its height
  // is another 150, so its top is at 660.
  ExpectRect(frame.ui[1].rect, {540 - 300, 960 - 150 - 150, 600, 300});
  EXPECT_EQ(frame.ui[1].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(frame.ui[1].textureId, 7u);

  EXPECT_EQ(frame.ui[2].kind, UiCommandKind::Text);
  // A command's string is looked up through the frame that holds it, so it must be read before
  // that frame is cleared.
  EXPECT_EQ(frame.Text(frame.ui[2]), "得分 42");
  ExpectRect(frame.ui[2].rect, frame.ui[1].rect);
  // 40 points at the canvas scale of 1.5 make 60 pixels.
  EXPECT_FLOAT_EQ(frame.ui[2].fontSizePx, 60.0f);
  EXPECT_EQ(frame.ui[2].alignX, TextAlignX::Left);
  EXPECT_EQ(frame.ui[2].alignY, TextAlignY::Middle);

  // The native 64 x 32 counts as canvas points, so it grows by 1.5 to 96 x 48 and sits in the
  // bottom-left corner.
  ExpectRect(frame.ui[3].rect, {0, 1920 - 48, 96, 48});
  EXPECT_EQ(frame.ui[3].textureId, 9u);

  // A label scaled up (a score pop) draws its text bigger too.
  label.GetTransform().SetLocalScale({1, 2, 1});
  // Emptied before the second build, so that index 2 is the label as it is now. Only its y scale
  // was doubled, and the font size follows that: 40 * 1.5 * 2 = 120.
  frame.Clear();
  BuildUiCommands(world, frame);
  EXPECT_FLOAT_EQ(frame.ui[2].fontSizePx, 120.0f);
}

TEST_F(UiCommandsTest, SpritesCornersAndOutlinesReachTheRendererInWindowPixels) {
  SetScreen(1080, 1920);  // scale 1.5
  RectTransform& button = MakeRect(world, "button", root, {.size = {200, 80}});
  Image& face = AddImage(button, {1, 1, 1, 0.5f});
  face.cornerRadius = 20;
  RectTransform& iconRect = MakeRect(world, "icon", button.Object(), {.size = {40, 40}});
  Image& icon = AddImage(iconRect, {0, 1, 0, 1});
  icon.sprite = "gem";
  icon.preserveAspect = true;
  RectTransform& labelRect = MakeRect(world, "label", button.Object());
  Text& label = labelRect.Object().AddComponent<Text>();
  label.text = "GO";
  label.SetColor({1, 1, 1, 0.5f});
  // The outline's alpha is multiplied by the label's own: 0.8 * 0.5 gives the 0.4 expected below.
  label.outlineColor = {0, 0, 0, 0.8f};
  label.outlineWidth = 2;
  labelRect.GetTransform().SetLocalScale({1, 2, 1});  // a label scaled up draws a wider outline too

  RenderFrame frame;
  BuildUiCommands(world, frame);
  ASSERT_EQ(frame.ui.size(), 3u);
  EXPECT_TRUE(frame.Text(frame.ui[0]).empty()) << "no sprite: plain colour";
  // The radius is given in canvas points: 20 * 1.5 = 30 pixels.
  EXPECT_FLOAT_EQ(frame.ui[0].cornerRadiusPx, 30.0f);
  // A quad's sprite name is read through the same lookup as a label's text.
  EXPECT_EQ(frame.Text(frame.ui[1]), "gem");
  EXPECT_TRUE(frame.ui[1].preserveAspect);
  // The button face's half alpha does not pass down to the icon, which keeps its full colour.
  EXPECT_EQ(frame.ui[1].color, Color(0, 1, 0, 1));
  EXPECT_EQ(frame.Text(frame.ui[2]), "GO");
  // Canvas scale and the label's y scale both apply: 2 * 1.5 * 2 = 6.
  EXPECT_FLOAT_EQ(frame.ui[2].outlineWidthPx, 6.0f);
  // The outline fades with its label.
  EXPECT_EQ(frame.ui[2].outlineColor, Color(0, 0, 0, 0.4f));
}

TEST_F(UiCommandsTest, InactiveDisabledTransparentAndEmptyWidgetsDrawNothing) {
  AddImage(MakeRect(world, "shown", root), {1, 1, 1, 1});
  RectTransform& hiddenParent = MakeRect(world, "hidden parent", root);
  AddImage(hiddenParent, {1, 1, 1, 1});
  AddImage(MakeRect(world, "child of hidden", hiddenParent.Object()), {1, 1, 1, 1});
  // The child stays active itself, but an inactive parent is enough to keep it out of the list.
  hiddenParent.Object().SetActive(false);
  AddImage(MakeRect(world, "disabled", root), {1, 1, 1, 1}).SetEnabled(false);
  // An image with zero alpha would change no pixel, so it gets no command at all.
  AddImage(MakeRect(world, "invisible blocker", root), {1, 1, 1, 0});
  MakeRect(world, "empty label", root).Object().AddComponent<Text>();

  RenderFrame frame;
  BuildUiCommands(world, frame);
  ASSERT_EQ(frame.ui.size(), 1u);
  // The empty label must leave no text behind either, not just no command.
  EXPECT_TRUE(frame.textBuffer.empty());
}

// The popup sits under the main canvas and is made before "on main", yet its sort order of 2 puts
// it last. The walk of the main canvas has to pass over it, or its image would appear twice and
// the count would be 4.
TEST_F(UiCommandsTest, CanvasesDrawBySortOrderAndANestedCanvasOnlyOnce) {
  Canvas& overlay = world.CreateObject("overlay").AddComponent<Canvas>();
  overlay.sortOrder = 1;
  AddImage(MakeRect(world, "on overlay", overlay.Object()), {0, 0, 1, 1});
  Canvas& popup = MakeRect(world, "popup", root).Object().AddComponent<Canvas>();
  popup.sortOrder = 2;
  AddImage(MakeRect(world, "on popup", popup.Object()), {0, 1, 0, 1});
  AddImage(MakeRect(world, "on main", root), {1, 0, 0, 1});

  RenderFrame frame;
  BuildUiCommands(world, frame);
  ASSERT_EQ(frame.ui.size(), 3u);
  EXPECT_EQ(frame.ui[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(frame.ui[1].color, Color(0, 0, 1, 1));
  EXPECT_EQ(frame.ui[2].color, Color(0, 1, 0, 1));
}

TEST_F(UiCommandsTest, ANonInteractableButtonTintsItsGraphic) {
  RectTransform& r = MakeRect(world, "button", root);
  Button& button = r.Object().AddComponent<Button>();
  AddImage(r, {1, 1, 1, 1});  // added after the button: found all the same
  button.interactable = false;
  // The button gets a frame to take up the change before the commands are built. As the image is
  // white, the tint shows up as exactly disabledColor.
  world.Step();
  RenderFrame frame;
  BuildUiCommands(world, frame);
  ASSERT_EQ(frame.ui.size(), 1u);
  EXPECT_EQ(frame.ui[0].color, button.disabledColor);

  // Switching back must bring back the image's white, so the tint may not overwrite the image's
  // own colour for good.
  button.interactable = true;
  world.Step();
  frame.Clear();
  BuildUiCommands(world, frame);
  EXPECT_EQ(frame.ui[0].color, Color(1, 1, 1, 1));
}

// The turns of parent and child add up, 20 + 10 = 30 degrees, and travel beside the rect, which
// stays unturned. Both objects are centred on the canvas, so turning the holder does not move the
// rays.
TEST_F(UiCommandsTest, AQuadTurnsWithItsObjectAndItsParentsWhileALabelStaysLevel) {
  RectTransform& holder = MakeRect(world, "holder", root, {.size = {300, 300}});
  holder.GetTransform().SetLocalEulerAngles({0, 0, 20});
  RectTransform& rays = MakeRect(world, "rays", holder.Object(), {.size = {200, 100}});
  rays.GetTransform().SetLocalEulerAngles({0, 0, 10});
  AddImage(rays, {1, 1, 1, 1});
  // The text shares the image's object and so has the same turn, yet its command must carry a
  // rotation of zero.
  rays.Object().AddComponent<Text>().text = "+25";
  RenderFrame frame;
  BuildUiCommands(world, frame);
  ASSERT_EQ(frame.ui.size(), 2u);
  EXPECT_NEAR(frame.ui[0].rotation, glm::radians(30.0f), 1e-5f);  // counterclockwise, as the turn about z
  ExpectRect(frame.ui[0].rect, {360 - 100, 640 - 50, 200, 100});  // its sides keep their lengths
  EXPECT_EQ(frame.ui[1].kind, UiCommandKind::Text);
  EXPECT_EQ(frame.ui[1].rotation, 0.0f);

  holder.GetTransform().SetLocalEulerAngles({0, 0, 0});
  rays.GetTransform().SetLocalEulerAngles({0, 0, 270});  // a quarter clockwise
  frame.Clear();
  BuildUiCommands(world, frame);
  // 270 degrees has to come out as -90, the same direction in its shorter form.
  EXPECT_NEAR(frame.ui[0].rotation, glm::radians(-90.0f), 1e-5f);
}

}  // namespace
}  // namespace engine
