// The world: owns scene objects, templates, time, random, input, routines, physics, the store and
// messages, and runs one frame in the engine's fixed order (World::Step).
//
// [SECTION] objects and templates  [SECTION] finds  [SECTION] frame  [SECTION] scenes
// [SECTION] services
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/platform/platform_services.h"

namespace engine {

class AudioBackend;
class CollisionWorld;
class HttpClient;
class KeyValueStore;
class Volume;
struct UnavailableServices;

// The window (or phone screen) in pixels; headless runs keep the default portrait size.
struct Screen {
  int width = 720;
  int height = 1280;
};

struct WorldDesc {
  uint64_t seed = 1;
  float fixedStep = 0.0f;  // > 0: every frame is this many real seconds (headless runs, tests)
  Clock* clock = nullptr;  // real time source when fixedStep is 0; not owned; null: steady clock
  std::string storePath;   // file of the key-value store; empty: in memory only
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
  // Destroy takes effect at the end of the frame; DestroyImmediate at once. Children go too.
  void Destroy(GameObject* object);
  void DestroyImmediate(GameObject* object);
  // Keeps the object's root (and its children) when a scene is replaced; templates too.
  void SurviveLoads(GameObject* object);

  // Creation callbacks of objects made inside the scope run when it closes, in creation order, so
  // that a scene's values are all set before any component sees them.
  class CreationScope {
   public:
    explicit CreationScope(World& world) : world_(world) { ++world_.creationDepth_; }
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
  size_t ObjectCount() const { return liveObjects_; }

  // [SECTION] frame
  // One frame: time, input and messages, starts, trigger contacts, updates, routines, late updates,
  // end-of-frame destruction and scene load. Rendering is the platform's, after this returns.
  void Step();
  // App sent to the background or back: no frames meanwhile, components told, store flushed.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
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
  // Replaces it now; for start-up and tests, never from inside a frame.
  void LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  int SceneLoadCount() const { return sceneLoads_; }

  // [SECTION] services
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Random& GetRandom() { return random_; }
  Input& GetInput() { return input_; }
  MessageQueue& Messages() { return messages_; }
  RoutineScheduler& Routines() { return routines_; }
  CollisionWorld& Physics() { return *physics_; }
  KeyValueStore& Store() { return *store_; }
  // Downloads, polled in step 2 so their callbacks run there; made on first use.
  HttpClient& Http();
  Screen& GetScreen() { return screen_; }
  // Where audio sources play; a silent back-end that records plays unless the platform sets one.
  AudioBackend& Audio() { return *audio_; }
  void SetAudioBackend(AudioBackend* backend);  // not owned; null: back to the silent one
  // Called in step 2 after input is sampled: the UI hit-tests the pointer and clicks buttons there.
  void SetUiInputHandler(std::function<void(World&)> handler) { uiInput_ = std::move(handler); }
  // The phone's services, installed by the app (not owned; they must outlive the world). What is
  // left empty answers every call with a "not available" line and a safe default, so every
  // member of Platform() is set.
  void SetPlatformServices(const PlatformServices& services);
  const PlatformServices& Platform() const { return platform_; }

  // Engine-internal: transform changes reach the physics volumes of an object.
  void VolumeMoved(Volume& volume);
  void VolumeRemoved(Volume& volume);
  void SyncVolumes();
  GameObject* ObjectAt(uint32_t slot, ObjectId id) const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  struct Slot {
    GameObject* object = nullptr;
    ObjectId id = 0;
  };

  GameObject& NewObject(std::string name, bool isTemplate);
  GameObject& CopyTree(const GameObject& original, GameObject* parent);
  void Register(Component& c);
  void Unregister(Component& c);
  void RaiseCreate(Component& c);
  void RaiseEnable(Component& c);
  void RaiseDisable(Component& c);
  void ActivationChanged(GameObject& object, bool nowActive);
  void UpdateHierarchyActive(GameObject& object, bool parentActive);
  void DestroyTree(GameObject& object);
  void RunStarts();
  void ReportContacts();
  void RunUpdates();
  void RunLateUpdates();
  void EndOfFrame();
  void ReplaceScene(const std::string& name);
  void Compact();
  void FreeGraveyard();

  Time time_;
  Clock* clock_;
  std::unique_ptr<Clock> ownClock_;
  double lastClock_ = 0.0;
  bool clockStarted_ = false;
  Random random_;
  Input input_;
  MessageQueue messages_;
  RoutineScheduler routines_;
  std::unique_ptr<CollisionWorld> physics_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<AudioBackend> silentAudio_;
  AudioBackend* audio_ = nullptr;
  Screen screen_;
  std::function<void(World&)> uiInput_;
  std::unique_ptr<UnavailableServices> unavailable_;
  PlatformServices platform_;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> objects_;    // scene objects in creation order (null: destroyed)
  std::vector<GameObject*> templates_;  // roots of the scene's templates
  std::vector<GameObject*> pendingDestroy_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // freed at the end of the frame
  size_t liveObjects_ = 0;

  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> starts_;
  std::vector<Component*> pendingCreate_;
  int creationDepth_ = 0;
  bool needsCompaction_ = false;

  std::vector<Volume*> movedVolumes_;

  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string requestedScene_;
  int asyncSceneDelay_ = 0;
  int sceneLoads_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

template <class F>
void World::Guard(const char* what, F&& f) {
  engine::Guard(what, std::forward<F>(f));
}

template <class T>
T* World::FindComponent() const {
  for (GameObject* o : objects_) {
    if (o == nullptr || !o->ActiveInHierarchy()) continue;
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
void World::FindComponents(std::vector<T*>& out) const {
  for (GameObject* o : objects_) {
    if (o == nullptr || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
}

}  // namespace engine
