// The store as a world extension.
#include "engine/store/world_store.h"

namespace engine {
namespace {

// Owns the store opened at the world's store path and turns the world's frame, pause and quit
// calls into flushes; Store hands out a reference to it.
class StoreExtension final : public WorldExtension {
 public:
  explicit StoreExtension(World& world) : world_(world), store_(KeyValueStore::Open(world.Desc().storePath)) {}
  ~StoreExtension() override { store_->Flush(); }

  KeyValueStore& Get() { return *store_; }
  // Changes wait 2.0 real seconds (FLUSH_INTERVAL), so writes from many frames share one
  // transaction.
  void AfterFrame() override { store_->FlushIfDue(world_.GetTime().unscaledTime); }
  void Paused(bool paused) override {
    if (paused) store_->Flush();
  }
  void Quitting() override { store_->Flush(); }

 private:
  World& world_;
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace

// The reference points into the extension, so it must not outlive it.
KeyValueStore& Store(World& world) { return world.Extension<StoreExtension>().Get(); }

}  // namespace engine
