// The tip box of "Main": hidden until told, drawn above the screens, never in the way of a tap, and
// flying the no-ads notice the endless unlock shows.
#include "game/scenes/tip_box_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/ui/tip_box.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara::scene {
namespace {

using TipBoxObjectTest = testing::MainScene;

TEST_F(TipBoxObjectTest, MainHasOneHiddenTipBoxAboveItsScreens) {
  TipBox* tip = TipBox::Instance(world);
  ASSERT_NE(tip, nullptr);
  engine::GameObject& box = tip->Object();
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_FALSE(box.GetComponent<engine::Image>()->raycastTarget);
  ASSERT_NE(tip->msgText.Get(), nullptr);
  EXPECT_EQ(tip->rectTrans.Get(), box.GetComponent<engine::RectTransform>());
  // Its points are those of the scene's first canvas; it is drawn on one of its own, last.
  EXPECT_EQ(tip->canvasTran.Get(), &world.FindComponent<engine::Canvas>()->Object());
  std::vector<engine::Canvas*> canvases;
  engine::Canvas::InDrawOrder(world, canvases);
  ASSERT_FALSE(canvases.empty());
  EXPECT_EQ(canvases.back(), box.transform.Parent()->GetComponent<engine::Canvas>());
  EXPECT_EQ(canvases.back()->sortOrder, TIP_CANVAS_SORT_ORDER);
}

TEST_F(TipBoxObjectTest, TheNoAdsNoticeFliesUpAndIsGoneWithoutTakingATap) {
  TipBox& tip = *TipBox::Instance(world);
  tip.ShowMessage("暂无广告", engine::Vec2(0, -600), engine::Vec2(0, -200), 0.3f);
  EXPECT_TRUE(tip.Object().ActiveInHierarchy());
  EXPECT_EQ(tip.msgText->text, "暂无广告");
  // A tap on the notice itself still reaches the game.
  world.SetUiInputHandler(engine::UiInput{});
  const engine::Vec2 onNotice = world.FindComponent<engine::Canvas>()->CanvasToScreenPoint({0, -600});
  input.TapNextFrame(onNotice);
  world.Step();
  EXPECT_FALSE(world.GetInput().PointerOverUI());
  Frames(17);
  EXPECT_FALSE(tip.Object().ActiveSelf());
  EXPECT_EQ(tip.rectTrans->anchoredPosition, engine::Vec2(0, -200));
}

}  // namespace
}  // namespace quintara::scene
