// A world with one canvas and helpers that lay out widgets, shared by the UI tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/recorder.h"

namespace engine::testing {

// Gives each UI test its own world with a canvas, a short way to lay out rectangles, and a
// tolerant comparison of results. MakeRect copies a RectDesc into a new RectTransform under the
// given parent, which may be the fixture's `root` or an earlier rectangle's object.
struct RectDesc {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 size{100.0f};
  Vec2 position{0.0f};
};

inline RectTransform& MakeRect(World& world, std::string name, GameObject& parent, const RectDesc& d = {}) {
  RectTransform& r = world.CreateObject(std::move(name), &parent).AddComponent<RectTransform>();
  r.anchorMin = d.anchorMin;
  r.anchorMax = d.anchorMax;
  r.pivot = d.pivot;
  r.sizeDelta = d.size;
  r.anchoredPosition = d.position;
  return r;
}

// EXPECT_NEAR doesn't stop the test, so one run reports every field that is off.
inline void ExpectRect(const UiRect& actual, const UiRect& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

struct UiTest : ::testing::Test {
  World world{TestWorld()};
  // Members initialise in declaration order: `canvas` needs `world`, and `root` needs `canvas`.
  Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
  GameObject& root = canvas.Object();

  void SetScreen(int width, int height) { world.GetScreen() = {width, height}; }
};

}  // namespace engine::testing
