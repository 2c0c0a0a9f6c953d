// The world's state and its lifecycle machinery, shared by the core's own files (world, object,
// component) only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace engine {

struct World::Impl {
  Impl(World& world, const WorldDesc& desc);

  World& world;
  WorldDesc desc;
  WorldKey key;
  detail::FramePool* framePool;  // shared with routine frames that outlive the world

  Time time;
  Clock* clock;
  std::unique_ptr<Clock> ownClock;
  double lastClock = 0.0;
  bool clockStarted = false;
  WallClock* wallClock;
  std::unique_ptr<WallClock> ownWallClock;
  Random random;
  Input input;
  MessageQueue messages;
  RoutineScheduler routines;
  Screen screen;
  std::function<void(World&)> uiInput;
  TransformObserver* transformObserver = nullptr;
  std::vector<std::pair<uint32_t, std::unique_ptr<WorldExtension>>> extensions;  // by kind, oldest first

  // Objects are named by slot and id; the slot owns the object until it is destroyed, then the
  // graveyard does until no callback can still be running on it (the end of the frame, or of the
  // outermost call into the world).
  struct Slot {
    std::unique_ptr<GameObject> object;
    ObjectId id = 0;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<GameObject*> objects;    // scene objects in creation order (null: destroyed)
  std::vector<GameObject*> templates;  // roots of the scene's templates
  std::vector<ObjectRef> pendingDestroy;
  std::vector<std::unique_ptr<GameObject>> graveyard;
  size_t liveObjects = 0;

  std::vector<Component*> updates;  // in creation order (null: gone until the next compaction)
  std::vector<Component*> lateUpdates;
  // Components that can start now: created, active and enabled, not started. A component leaves
  // when it starts or stops being able to, and comes back when it is enabled again.
  std::vector<Ref<Component>> starts;
  std::vector<Ref<Component>> startsRunning;  // the list being started, swapped with `starts`
  std::vector<Ref<Component>> pendingCreate;
  int creationDepth = 0;
  int callbackDepth = 0;
  // Null entries in the object, update and late update lists, squeezed out once they are as many
  // as the entries still in use: a destruction then costs the same whatever the lists' length.
  size_t holes = 0;
  bool tearingDown = false;

  std::unordered_map<std::string, SceneBuilder> scenes;
  std::string activeScene;
  std::string requestedScene;
  int asyncSceneDelay = 0;
  int sceneLoads = 0;
  bool paused = false;
  bool quitRequested = false;
  bool inFrame = false;

  GameObject& NewObject(std::string name, bool isTemplate);
  GameObject& CopyTree(const GameObject& original, GameObject* parent);
  // Inline: every handle resolves through it, many times a frame.
  GameObject* ObjectAt(uint32_t slot, ObjectId id) const {
    if (id == 0 || slot >= slots.size() || slots[slot].id != id) return nullptr;
    return slots[slot].object.get();
  }
  void Register(Component& c);
  void Unregister(Component& c);
  void RaiseCreate(Component& c);
  void RaiseEnable(Component& c);
  void RaiseDisable(Component& c);
  void ActivationChanged(GameObject& object, bool nowActive);
  void UpdateHierarchyActive(GameObject& object, bool parentActive);
  void DestroyTree(GameObject& object);
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void EndOfFrame();
  void ReplaceScene(const std::string& name);
  void Compact();
  void CompactIfSparse();
  // Frees destroyed objects once no callback can be running on one.
  void FreeGraveyard();
  // Inside a frame or a callback: what is being walked or run must not be freed or replaced.
  bool Busy() const { return inFrame || callbackDepth > 0; }
  template <class Visit>
  void ForEachExtension(Visit visit) {
    // An extension may be made by another one's hook; it takes part from the next phase on.
    for (size_t i = 0; i < extensions.size(); ++i) visit(*extensions[i].second);
  }
};

}  // namespace engine
