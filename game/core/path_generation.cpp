// The path generator half of GameManager: pools, laying segments, sprinkling gems, recycling.
#include "engine/render/mesh_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/path_controller.h"

namespace quintara {
namespace {
// Lays the path ahead of the ball in a zigzag between +x and +z and takes up the segments behind
// it. SetUpPath measures the first segment, then CRPrepareGame fills the pools and lays the
// opening stretch. From then on OnNewPath retires the oldest segment and has CreatePath lay
// another. They share listPath, oldest first, and nextPathPosition, which PlaceAfter moves on
// after each segment for the next one to use. The names here are object tags and must match those
// in the scene.
constexpr std::string_view BRIDGE = "Bridge";
constexpr std::string_view LAST_PLANE = "LastPlane";
constexpr std::string_view TURN_LEFT = "TurnLeftPath";
constexpr std::string_view TURN_RIGHT = "TurnRightPath";
}  // namespace

void GameManager::SetUpPath() {
  engine::GameObject* first = firstPath.Get();
  if (first == nullptr) {
    engine::log::Error("path: the scene has no first segment");
    return;
  }
  listPath.push_back(firstPath);
  // Both counts must be set before CRPrepareGame reads them. An initialPath of 8 asks for 8 left
  // turns, 8 right turns and 16 gems.
  turnPathNumberPooled = initialPath;
  gemsPoolCount = 2 * initialPath;
  engine::GameObject* lastPlane = LastPlaneOfPath(*first);
  if (lastPlane == nullptr) {
    engine::log::Error("path: the first segment has no \"LastPlane\"");
    return;
  }
  if (auto* renderer = lastPlane->GetComponent<engine::MeshRenderer>()) planeSize = renderer->WorldSize();
  engine::World& world = GetWorld();
  pathNumber = world.GetRandom().Range(minPathNumber, maxPathNumber);
  const engine::Vec3 last = lastPlane->transform.Position();
  // Height comes from the segment's root, not from its last plane, so the path stays level however
  // the plane sits within the segment.
  fixedPosition = {last.x, first->transform.Position().y, last.z};
  pathCreationDirection = {1, 0, 0};
  pathCreationRotation = {0, 0, 0};
  // One plane further along: a last plane at x = 10 with a width of 2 puts the next segment at x =
  // 12.
  nextPathPosition = fixedPosition + pathCreationDirection * planeSize.x;
  CRPrepareGame();
}

void GameManager::CRPrepareGame() {
  engine::World& world = GetWorld();
  // The wallet survives scene loads with its pool, so the pool is topped up to its size rather than
  // grown by every load.
  GemManager* gems = GemManager::Instance(world);
  if (engine::GameObject* tmpl = gemTemplate.Get(); tmpl != nullptr && gems != nullptr) {
    engine::GameObject& wallet = gems->Object();
    // Counts from the gems already waiting: with 10 idle and a pool size of 16, six are made.
    for (int i = wallet.transform.ChildCount(); i < gemsPoolCount; ++i) {
      engine::GameObject& gem = world.Instantiate(*tmpl);
      gem.SetActive(false);
      gem.transform.SetParent(&wallet);
    }
  }
  const auto fillPool = [&](const std::vector<engine::ObjectRef>& templates, const engine::ObjectRef& holder) {
    engine::GameObject* h = holder.Get();
    if (h == nullptr || templates.empty()) return;
    // Goes round the templates in turn, so 5 copies of 3 templates use 0, 1, 2, 0, 1. An empty
    // template slot still uses up its turn, which leaves the pool smaller.
    for (int i = 0, j = 0; i < turnPathNumberPooled; ++i, j = (j + 1) % static_cast<int>(templates.size())) {
      engine::GameObject* tmpl = templates[static_cast<size_t>(j)].Get();
      if (tmpl == nullptr) continue;
      engine::GameObject& segment = world.Instantiate(*tmpl);
      segment.SetActive(false);
      segment.transform.SetParent(h);
    }
  };
  if (turnPathNumberPooled > 0) {
    fillPool(turnLeftPathArray, turnLeftPathManager);
    fillPool(turnRightPathArray, turnRightPathManager);
  }
  // Comes last because turn segments are taken from the pools filled above.
  for (int i = 0; i < initialPath; ++i) CreatePath();
}

// Lays one segment at nextPathPosition: a straight one made from a template, or, when the counter
// reaches pathNumber, a turn from a pool. With a pathNumber of 5 that is four straights, then a
// turn, then a new draw. The counter is at least 1 when compared, so a drawn length of 0 would
// never match and the path would not turn again.
void GameManager::CreatePath() {
  engine::World& world = GetWorld();
  ++pathCounter;
  engine::GameObject* segment = nullptr;
  if (pathCounter == pathNumber) {
    pathCounter = 0;
    pathNumber = world.GetRandom().Range(minPathNumber, maxPathNumber);
    // Turns alternate, so the path only ever heads along +z (turn -1) or +x (turn 1). The turn
    // segment itself still goes where the old direction led; the new one takes effect in
    // PlaceAfter.
    turn = -turn;
    if (turn < 0) {
      pathCreationDirection = {0, 0, 1};
      pathCreationRotation = {0, 270, 0};
    } else {
      pathCreationDirection = {1, 0, 0};
      pathCreationRotation = {0, 0, 0};
    }
    segment = turn < 0 ? GetTurnLeftPath() : GetTurnRightPath();
    if (segment == nullptr) {
      engine::log::Error("path: the turn pool is empty");
      return;
    }
    Prepare(*segment);
    segment->transform.SetPosition(nextPathPosition);
    CreateGem(*segment);
  } else {
    const int index = world.GetRandom().Range(0, pathLen - 1);
    engine::GameObject* tmpl = index >= 0 && index < static_cast<int>(pathArray.size())
                                   ? pathArray[static_cast<size_t>(index)].Get()
                                   : nullptr;
    if (tmpl == nullptr) {
      engine::log::Error("path: no straight template at index {}", index);
      return;
    }
    segment = &world.Instantiate(*tmpl, nextPathPosition, engine::Quat(1, 0, 0, 0));
    Prepare(*segment);
    // Must come before CreateGem and PlaceAfter, as both read the world positions of the planes,
    // which move with this rotation.
    segment->transform.SetEulerAngles(pathCreationRotation);
    CreateGem(*segment);
  }
  PlaceAfter(*segment);
  listPath.push_back(segment);
  ++segmentsLaid_;
}

void GameManager::PlaceAfter(engine::GameObject& segment) {
  engine::GameObject* lastPlane = LastPlaneOfPath(segment);
  if (lastPlane == nullptr) {
    engine::log::Error("path: segment \"{}\" has no \"LastPlane\"", segment.Name());
    return;
  }
  const engine::Vec3 last = lastPlane->transform.Position();
  fixedPosition = {last.x, segment.transform.Position().y, last.z};
  // The x size is the step along z as well, which relies on planes as long as they are wide.
  nextPathPosition = fixedPosition + pathCreationDirection * planeSize.x;
}

engine::GameObject* GameManager::GetTurnLeftPath() { return GetTurnPath(turnLeftPathManager); }
engine::GameObject* GameManager::GetTurnRightPath() { return GetTurnPath(turnRightPathManager); }

engine::GameObject* GameManager::GetTurnPath(const engine::ObjectRef& holder) {
  engine::GameObject* h = holder.Get();
  if (h == nullptr || h->transform.ChildCount() == 0) return nullptr;
  engine::GameObject* segment = h->transform.Child(GetWorld().GetRandom().Range(0, h->transform.ChildCount()));
  // Taken out of the holder, so its children are the idle segments only and one in use cannot be
  // drawn twice.
  segment->transform.SetParent(nullptr);
  segment->SetActive(true);
  return segment;
}

// Null without a wallet, or when the pool is dry and there is no template; CreateGem then leaves
// that plane bare.
engine::GameObject* GameManager::GetGem() {
  GemManager* gems = GemManager::Instance(GetWorld());
  if (gems == nullptr) return nullptr;
  engine::GameObject& wallet = gems->Object();
  if (wallet.transform.ChildCount() == 0) {
    // The pool runs dry when gems are lost with discarded segments: a new copy takes the place
    // of the pooled one, so the pool is never read past its end.
    engine::GameObject* tmpl = gemTemplate.Get();
    return tmpl != nullptr ? &GetWorld().Instantiate(*tmpl) : nullptr;
  }
  engine::GameObject* gem = wallet.transform.Child(0);
  gem->transform.SetParent(nullptr);
  gem->SetActive(true);
  return gem;
}

void GameManager::CreateGem(engine::GameObject& path) {
  // Positions are gathered before any gem is placed, because each gem becomes a child of the
  // segment and would change the list being walked.
  listGemPosition.clear();
  for (engine::GameObject* child : path.transform.Children()) {
    if (!child->CompareTag(BRIDGE)) listGemPosition.push_back(child->transform.Position());
  }
  engine::Random& random = GetWorld().GetRandom();
  for (const engine::Vec3& p : listGemPosition) {
    // A chance for each plane on its own: at a gemFrequency of 0.3 about three planes in ten get a
    // gem.
    if (random.Value() > gemFrequency) continue;
    engine::GameObject* gem = GetGem();
    if (gem == nullptr) continue;
    gem->transform.SetPosition({p.x, 1.0f, p.z});
    gem->transform.SetParent(&path);
  }
}

void GameManager::Prepare(engine::GameObject& segment) {
  auto* controller = segment.GetComponent<PathController>();
  if (controller == nullptr) return;
  // Has to run before any swing, since it takes the current rotations as the rest position. It
  // also sets the controller's turn to 1, so the first swing is +90 degrees.
  controller->GetFirstRotation();
  // Known at once, so its first swing, in a tap's frame, searches the scene for no controller.
  controller->gameManager = this;
}

// Looks at direct children only and takes the first match; a \"LastPlane\" nested deeper is not
// found.
engine::GameObject* GameManager::LastPlaneOfPath(engine::GameObject& path) const {
  for (engine::GameObject* child : path.transform.Children()) {
    if (child->CompareTag(LAST_PLANE)) return child;
  }
  return nullptr;
}

// One call swings the bridges of each live segment, not just the one under the ball. References to
// segments that are gone are skipped.
void GameManager::RotateAllBridge() {
  for (const engine::ObjectRef& ref : listPath) {
    if (engine::GameObject* segment = ref.Get()) {
      if (auto* controller = segment->GetComponent<PathController>()) controller->RotateBridges();
    }
  }
}

void GameManager::OnNewPath(int /*obj*/) {
  ++pathsMissed;
  // The first two calls only count, which leaves a few segments behind the ball. From the third
  // on, each call retires one segment and lays one.
  if (pathsMissed < 3) return;
  engine::log::Info("PATH RELOCATE");
  if (listPath.empty()) return;
  engine::GameObject* oldest = listPath.front().Get();
  if (oldest != nullptr) {
    const bool left = oldest->CompareTag(TURN_LEFT);
    // Turn segments go back to the pool of their own side to be laid again; straight ones are made
    // afresh each time, so they are destroyed.
    if (left || oldest->CompareTag(TURN_RIGHT)) {
      oldest->transform.SetParent((left ? turnLeftPathManager : turnRightPathManager).Get());
      // The recorded bridge angles are world angles, so they are restored before the root's own
      // rotation is cleared.
      if (auto* controller = oldest->GetComponent<PathController>()) controller->ResetRotation();
      oldest->transform.SetEulerAngles({0, 0, 0});
      // Also stops a swing still under way, which would otherwise go on turning the bridges just
      // reset.
      oldest->SetActive(false);
    } else {
      GetWorld().Destroy(oldest);
    }
  }
  // Dropped even if its object is already gone, so a dead entry cannot block the front of the
  // list.
  listPath.erase(listPath.begin());
  CreatePath();
}

}  // namespace quintara
