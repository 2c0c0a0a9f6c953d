// The picture back-ends and loads as a world extension: checks on the frame, decodes on the
// picture thread, textures and answers in step 2.
#include "engine/render/world_pictures.h"

#include <fmt/format.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/check.h"

namespace engine {
namespace {

// Tracks each picture load from request to answer. Load records a pending entry, then either
// queues a refusal or hands the bytes to the worker; AfterMessages collects both kinds of result,
// and Answer makes the texture and runs the callback. pending_ decides who is answered: a result
// whose id is no longer there is dropped, which is all that Cancel relies on.
class PictureState final : public WorldExtension {
 public:
  explicit PictureState(World& world) : world_(world) {}

  PictureBackends backends;

  PictureLoadId Load(std::string bytes, const PictureLimits& limits, std::function<void(LoadedPicture)> done) {
    const PictureLoadId id = nextId_++;
    // Entered before any check, so refused loads are answered and cancelled the same way as
    // decoded ones.
    Pending& pending = pending_[id];
    pending.done = std::move(done);
    if (backends.decoder == nullptr || backends.textures == nullptr) {
      refused_.push_back(
          {.id = id, .error = "pictures cannot be shown here (no picture decoder or textures installed)"});
      return id;
    }
    const PictureCheck check = CheckPicture(BytesOf(bytes), limits);
    if (!check.Ok()) {
      refused_.push_back({.id = id, .error = check.error});
      return id;
    }
    pending.header = check.header;
    // The worker keeps a reference to this decoder for its whole life, which is why
    // SetPictureBackends refuses to change it.
    if (!worker_) worker_ = std::make_unique<PictureWorker>(*backends.decoder);
    worker_->Add({.id = id, .bytes = std::move(bytes), .format = check.header.format});
    return id;
  }
  void Cancel(PictureLoadId id) { pending_.erase(id); }

  void AfterMessages() override {
    // Results of cancelled loads may stay queued past this return; a later call drops them, as ids
    // are not reused.
    if (pending_.empty()) return;
    // A callback may call Load and add to refused_; swapping first keeps the loop's list stable
    // and leaves new refusals for the next call.
    answering_.swap(refused_);
    if (worker_) worker_->TakeResults(arrived_);
    // Refusals go first: if load 1 is decoded and load 2 refused, 2 can be answered before 1.
    Answer(answering_);
    Answer(arrived_);
  }
  void Ending() override {
    pending_.clear();
    worker_.reset();
  }

 private:
  struct Pending {
    std::function<void(LoadedPicture)> done;
    PictureHeader header;
  };

  // A callback may load or cancel, so each answer's entry is taken out before its callback runs.
  void Answer(std::vector<DecodeResult>& results) {
    for (DecodeResult& result : results) {
      auto it = pending_.find(result.id);
      if (it == pending_.end()) continue;
      Pending pending = std::move(it->second);
      pending_.erase(it);
      LoadedPicture loaded = MakeTexture(result, pending.header);
      world_.Guard("picture load callback", [&] { pending.done(std::move(loaded)); });
    }
    results.clear();
  }

  LoadedPicture MakeTexture(DecodeResult& result, const PictureHeader& header) {
    LoadedPicture loaded{.texture = {}, .error = std::move(result.error)};
    if (!loaded.error.empty()) return loaded;
    const DecodedPicture& pixels = result.pixels;
    // Widened before multiplying: 30000 x 30000 x 4 is 3,600,000,000, too much for a 32-bit int.
    const size_t expectedBytes = static_cast<size_t>(header.width) * static_cast<size_t>(header.height) * 4;
    if (pixels.width != header.width || pixels.height != header.height || pixels.rgba.size() != expectedBytes) {
      loaded.error = fmt::format("picture decoded to {} x {} pixels, its header said {} x {}", pixels.width,
                                 pixels.height, header.width, header.height);
      return loaded;
    }
    // The back-ends may have been swapped meanwhile; the texture goes to the one in place now.
    TextureStore* textures = backends.textures;
    const uint32_t id = textures != nullptr ? textures->CreateTexture(pixels.width, pixels.height, pixels.rgba) : 0;
    if (id == 0) {
      loaded.error = "no texture could be made for the picture";
      return loaded;
    }
    // The handle remembers the store that made the texture, so it is freed there even if the
    // back-ends change later.
    loaded.texture =
        PictureTexture(*textures, id, Vec2(static_cast<float>(pixels.width), static_cast<float>(pixels.height)));
    return loaded;
  }

  World& world_;
  std::unique_ptr<PictureWorker> worker_;  // started by the first picture that passes its checks
  std::unordered_map<PictureLoadId, Pending> pending_;
  std::vector<DecodeResult> refused_;  // answered with their error in the next frame, in order
  std::vector<DecodeResult> answering_;
  std::vector<DecodeResult> arrived_;
  PictureLoadId nextId_ = 1;
};

}  // namespace

void SetPictureBackends(World& world, const PictureBackends& backends) {
  PictureState& state = world.Extension<PictureState>();
  // A differing decoder, null included, rejects the whole call, so the texture store stays as it
  // was too.
  ENGINE_CHECK_OR_RETURN(backends.decoder == state.backends.decoder || state.backends.decoder == nullptr, ,
                         "pictures: the decoder cannot change once set; kept");
  state.backends = backends;
}

// Frees the texture held so far, then empties the source so that its destructor frees nothing. The
// self check keeps a self-move from destroying the texture. The move constructor also comes
// through here, with store_ still null, so Reset has nothing to free.
PictureTexture& PictureTexture::operator=(PictureTexture&& other) noexcept {
  if (this != &other) {
    Reset();
    store_ = std::exchange(other.store_, nullptr);
    id_ = std::exchange(other.id_, 0);
    size_ = std::exchange(other.size_, Vec2(0.0f));
  }
  return *this;
}

void PictureTexture::Reset() {
  if (store_ != nullptr && id_ != 0) store_->DestroyTexture(id_);
  store_ = nullptr;
  id_ = 0;
  size_ = Vec2(0.0f);
}

PictureLoadId LoadPicture(World& world, std::string bytes, const PictureLimits& limits,
                          std::function<void(LoadedPicture)> done) {
  return world.Extension<PictureState>().Load(std::move(bytes), limits, std::move(done));
}

void CancelPictureLoad(World& world, PictureLoadId id) {
  // A world without the extension has no load to cancel.
  if (PictureState* state = world.FindExtension<PictureState>()) state->Cancel(id);
}

}  // namespace engine
