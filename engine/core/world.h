// The world: owns scene objects, templates, time, random, input, routines and messages, keeps the
// per-world state of the engine's modules and of the game, and runs one frame in the engine's fixed
// order (World::Step). What only the engine itself may use is in world_internal.h.
//
// [SECTION] objects and templates  [SECTION] finds  [SECTION] frame  [SECTION] scenes
// [SECTION] services  [SECTION] extensions  [SECTION] checks
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world_extension.h"

namespace engine {

// The window (or phone screen) in pixels; headless runs keep the default portrait size.
struct Screen {
  int width = 720;
  int height = 1280;
};

struct WorldDesc {
  uint64_t seed = 1;
  float fixedStep = 0.0f;          // > 0: every frame is this many real seconds (headless runs, tests)
  Clock* clock = nullptr;          // real time source when fixedStep is 0; not owned; null: steady clock
  WallClock* wallClock = nullptr;  // date and time of day; not owned; null: the system's
  std::string storePath;           // file of the key-value store; empty: in memory only
};

class World {
 public:
  explicit World(const WorldDesc& desc = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // [SECTION] objects and templates
  // A new active object; a child of `parent` when given (a child of a template is a template).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A template (what an editor calls a prefab): never updated, never found. It goes with the
  // scene that made it unless marked to survive loads, as a surviving keeper's own templates are.
  GameObject& CreateTemplate(std::string name);
  // Copies an object tree with all its components and field values. The copy is placed at the
  // given world position and rotation, under `parent` when given.
  GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Destroy takes effect at the end of the frame; DestroyImmediate at once. Children go too. An
  // object queued by Destroy gets no more start, update or late update meanwhile.
  void Destroy(GameObject* object);
  void DestroyImmediate(GameObject* object);
  // Keeps the object's root (and its children) when a scene is replaced; templates too.
  void SurviveLoads(GameObject* object);

  // Creation callbacks of objects made inside the scope run when it closes, in creation order, so
  // that a scene's values are all set before any component sees them.
  class CreationScope {
   public:
    explicit CreationScope(World& world);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

   private:
    World& world_;
  };

  // [SECTION] finds (active, non-template objects only)
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* FindComponent() const;
  template <class T>
  void FindComponents(std::vector<T*>& out) const;
  size_t ObjectCount() const;

  // [SECTION] frame
  // One frame: time, input and messages, starts, trigger contacts, updates, routines, late updates,
  // end-of-frame destruction and scene load. Rendering is the platform's, after this returns.
  void Step();
  // App sent to the background or back: no frames meanwhile, components and extensions told.
  void SetPaused(bool paused);
  bool IsPaused() const;
  void Quit();
  bool QuitRequested() const;
  // Runs a callback, logging an exception at error level instead of letting it end the frame.
  template <class F>
  void Guard(const char* what, F&& f);

  // [SECTION] scenes
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(std::string name, SceneBuilder build);
  bool HasScene(std::string_view name) const;
  // Replaces the open scene at the end of this frame.
  void LoadScene(std::string_view name);
  // Replaces it at the end of the next frame, as a short asynchronous load would.
  void LoadSceneAsync(std::string_view name);
  // Replaces it now; for start-up and tests. From inside a frame or a callback (a load in progress
  // included) it is logged and loads at the end of the frame instead.
  void LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const;
  int SceneLoadCount() const;

  // [SECTION] services
  const WorldDesc& Desc() const;
  Time& GetTime();
  const Time& GetTime() const;
  Random& GetRandom();
  WallClock& GetWallClock();
  Input& GetInput();
  MessageQueue& Messages();
  RoutineScheduler& Routines();
  Screen& GetScreen();
  // Called in step 2 after input is sampled: the UI hit-tests the pointer and clicks buttons there.
  void SetUiInputHandler(std::function<void(World&)> handler);

  // [SECTION] extensions
  // The world's one T (a WorldExtension made with T(World&) on first use), or null when none yet.
  template <class T>
  T& Extension();
  template <class T>
  T* FindExtension() const;

  // [SECTION] checks
  // Tests every invariant of the world's bookkeeping (slots agree with ids, lists with flags,
  // update indices, parents with children) and of its extensions (the physics' collision world);
  // logs each broken one and returns false if any is. Debug builds assert it as every world ends,
  // so every test that makes a world checks it then; a build with QUINTARA_VALIDATE asserts it
  // after every frame too, so a broken invariant stops the frame that broke it.
  bool Validate() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend class ObjectRef;
  friend struct WorldInternal;
  struct Impl;

  // A number per extension type, given as the types are first used in the process: the world finds
  // its one of each type by that number, in a table, where instances are looked up many times a frame.
  template <class T>
  static uint32_t KindOf() {
    static const uint32_t kind = NextExtensionKind();
    return kind;
  }
  static uint32_t NextExtensionKind();
  WorldExtension* FindExtension(uint32_t kind) const {
    return kind < extensionsByKind_.size() ? extensionsByKind_[kind] : nullptr;
  }
  WorldExtension& AddExtension(uint32_t kind, std::unique_ptr<WorldExtension> extension);
  // The first or every component of the active scene objects that `match` accepts.
  Component* FindFirstComponent(bool (*match)(const Component&)) const;
  void ForEachActiveComponent(void (*visit)(Component&, void*), void* context) const;
  void EnterCallback();
  void LeaveCallback();

  std::unique_ptr<Impl> impl_;
  std::vector<WorldExtension*> extensionsByKind_;  // owned by impl_'s list, null where there is none
};

template <class F>
void World::Guard(const char* what, F&& f) {
  EnterCallback();
  try {
    f();
  } catch (const std::exception& e) {
    log::Error("{} failed: {}", what, e.what());
  } catch (...) {
    log::Error("{} failed: unknown exception", what);
  }
  LeaveCallback();
}

template <class T>
T* World::FindComponent() const {
  return ComponentCast<T>(FindFirstComponent([](const Component& c) { return ComponentCast<T>(&c) != nullptr; }));
}

template <class T>
void World::FindComponents(std::vector<T*>& out) const {
  ForEachActiveComponent(
      [](Component& c, void* context) {
        if (auto* t = ComponentCast<T>(&c)) static_cast<std::vector<T*>*>(context)->push_back(t);
      },
      &out);
}

template <class T>
T& World::Extension() {
  static_assert(std::is_base_of_v<WorldExtension, T>);
  if (WorldExtension* found = FindExtension(KindOf<T>())) return static_cast<T&>(*found);
  return static_cast<T&>(AddExtension(KindOf<T>(), std::make_unique<T>(*this)));
}

template <class T>
T* World::FindExtension() const {
  static_assert(std::is_base_of_v<WorldExtension, T>);
  return static_cast<T*>(FindExtension(KindOf<T>()));
}

}  // namespace engine
