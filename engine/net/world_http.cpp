// The HTTP client as a world extension.
#include "engine/net/world_http.h"

namespace engine {
namespace {

class HttpState final : public WorldExtension {
 public:
  explicit HttpState(World& /*world*/) {}

  HttpClient& Get() {
    if (!client_) client_ = std::make_unique<HttpClient>();
    return *client_;
  }
  void AfterMessages() override {
    if (client_) client_->Poll();
  }
  void Ending() override { client_.reset(); }

 private:
  std::unique_ptr<HttpClient> client_;
};

}  // namespace

HttpClient& Http(World& world) { return world.Extension<HttpState>().Get(); }

}  // namespace engine
