// Screen placement of an element, through the canvas it is laid out on, into another canvas's points.
#include "game/ui/canvas_rect_tool.h"

#include "engine/core/check.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "game/ui/scene_object_extension.h"

namespace quintara {

// Places an element on a canvas by going through screen space, because the canvas it is laid out
// on and the target may be two different ones. The target is settled first: the Canvas on the
// given object, or the first one found in the child's world. The child's own canvas then carries
// its pivot to the screen, and the target turns that screen point into its own points. A failed
// lookup gives (0, 0), which is also a real position, so the result alone does not tell a caller
// that placing failed.
engine::Vec2 CanvasRectTool::ChildToCanvasCoord(const engine::GameObject& child, const engine::GameObject* canvas) {
  const engine::Vec2 none(0.0f);
  const engine::Canvas* target = nullptr;
  if (canvas != nullptr) {
    target = canvas->GetComponent<engine::Canvas>();
    ENGINE_CHECK_OR_RETURN(target != nullptr, none, "\"{}\" has no Canvas to place \"{}\" on; (0, 0) used",
                           canvas->Name(), child.Name());
  } else {
    target = child.GetWorld().FindComponent<engine::Canvas>();
    ENGINE_CHECK_OR_RETURN(target != nullptr, none, "no canvas in the scene to place \"{}\" on; (0, 0) used",
                           child.Name());
  }
  const engine::Canvas* own = engine::CanvasOf(child);
  ENGINE_CHECK_OR_RETURN(own != nullptr, none, "\"{}\" is on no canvas and cannot be placed on one; (0, 0) used",
                         child.Name());
  // The node's origin is the element's pivot.
  const engine::Vec2 screenPoint = own->CanvasToScreenPoint(engine::NodeOf(child).ToCanvas(engine::Vec2(0.0f)));
  return target->ScreenToCanvasPoint(screenPoint);
}

engine::Vec2 CanvasRectTool::MousePointToCanvasPoint(const engine::GameObject& _child) {
  const engine::Vec2 anchored = SceneObjectExtension::GetAnchoredPosition(_child);
  engine::log::Info("ChildToCanvasCoord behind: ({}, {})", anchored.x, anchored.y);
  // With no canvas passed, this is a point on the world's first canvas, which need not be the
  // child's own.
  const engine::Vec2 point = ChildToCanvasCoord(_child);
  const engine::Vec2 pointer = _child.GetWorld().GetInput().PointerPosition();
  engine::log::Info("ChildToCanvasCoord: ({}, {}),V3: ({}, {})", point.x, point.y, pointer.x, pointer.y);
  return point;
}

}  // namespace quintara
