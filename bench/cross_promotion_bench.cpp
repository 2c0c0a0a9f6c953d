// What the cross-promotion costs a frame: every outcome of the download against a local HTTPS
// server, frame by frame, and what the picture thread spends on the largest picture let in.
// Prints the figures; exits with 1 when a frame of a download outcome took over its target.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/sdl_image/sdl_picture_decoder.h"
#include "tests/game/services/promotion_world.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_certificates.h"
#include "tests/support/test_pictures.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::testing::LoopbackServer;
using quintara::CrossPromotionSettings;
using quintara::testing::PromotionWorld;

constexpr double MAX_FRAME_MS = 1.0;
constexpr int ROUNDS = 5;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  std::vector<double> frames;  // every frame of every round, in ms
  int endedWithoutPopup = 0;
  int shown = 0;
};

// Rounds of one outcome: frames one a millisecond apart, as a game loop would step them, until the
// promotion has ended or shown its popup.
Figures Measure(const CrossPromotionSettings& settings) {
  Figures figures;
  for (int round = 0; round < ROUNDS; ++round) {
    PromotionWorld promo(settings, static_cast<uint64_t>(round + 1));
    promo.Open();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (promo.Exits() == 0 && !promo.PopupShown() && Clock::now() < deadline) {
      const auto start = Clock::now();
      promo.Step();
      figures.frames.push_back(Milliseconds(Clock::now() - start));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    figures.shown += promo.PopupShown() ? 1 : 0;
    figures.endedWithoutPopup += !promo.PopupShown() && promo.Exits() == 1 ? 1 : 0;
  }
  return figures;
}

// The picture thread's work for the largest picture the checks let in: what a frame would pay if
// it decoded it itself.
double LargestDecodeMs(engine::PictureFormat format) {
  const engine::PictureLimits limits = CrossPromotionSettings{}.picture;
  const std::string file = testing_support::MakePicture(format, limits.maxWidth, limits.maxHeight);
  platform::SdlPictureDecoder decoder;
  double best = 1e9;
  for (int i = 0; i < ROUNDS; ++i) {
    engine::DecodedPicture pixels;
    std::string error;
    const auto start = Clock::now();
    if (!decoder.Decode(engine::BytesOf(file), format, pixels, error)) std::fprintf(stderr, "%s\n", error.c_str());
    best = std::min(best, Milliseconds(Clock::now() - start));
  }
  return best;
}

std::string Catalogue(const std::string& picture) {
  return nlohmann::json{
      {"games", {{{"title", "Quintara"}, {"imageUrl", picture}}, {{"title", "Comet Lanes"}, {"imageUrl", picture}}}}}
      .dump();
}

}  // namespace

int main() {
  engine::log::SetQuiet(true);
  const engine::testing::TestCertificates certificates = engine::testing::MakeTestCertificates();
  const engine::testing::TempFile ca(certificates.caPem, ".pem");
  LoopbackServer server(LoopbackServer::Mode::Answer, certificates);
  LoopbackServer silent(LoopbackServer::Mode::Silent, certificates);
  server.AddRoute("/picture.png", {.body = testing_support::MakePicture(engine::PictureFormat::Png, 512, 384)});
  server.AddRoute("/page.png", {.body = "<html>gone</html>"});
  server.AddRoute("/good.json", {.body = Catalogue(server.Url("/picture.png"))});
  server.AddRoute("/not-a-picture.json", {.body = Catalogue(server.Url("/page.png"))});

  struct Outcome {
    const char* name;
    std::string url;
  } outcomes[] = {
      {"good catalogue, 512 x 384 PNG", server.Url("/good.json")}, {"404", server.Url("/missing")},
      {"server never answers", silent.Url("/games.json")},         {"body over the cap", server.Url("/stream/1000000")},
      {"picture not an image", server.Url("/not-a-picture.json")}, {"redirect to plain http", server.Url("/to-http")},
  };
  std::printf("cross_promotion_bench: frames of the promotion against a local HTTPS server (%d rounds each)\n", ROUNDS);
  bool over = false;
  for (const Outcome& o : outcomes) {
    CrossPromotionSettings settings{.gamesUrl = o.url, .caFile = ca.Path(), .connectTimeoutSeconds = 0.3};
    Figures f = Measure(settings);
    std::sort(f.frames.begin(), f.frames.end());
    const double worst = f.frames.empty() ? 0 : f.frames.back();
    const double median = f.frames.empty() ? 0 : f.frames[f.frames.size() / 2];
    over |= worst > MAX_FRAME_MS;
    std::printf("  %-32s %5zu frames  median %.3f ms  worst %.3f ms (target <= %.1f) %s  popups %d, ends %d\n", o.name,
                f.frames.size(), median, worst, MAX_FRAME_MS, worst <= MAX_FRAME_MS ? "ok" : "OVER", f.shown,
                f.endedWithoutPopup);
  }
  const engine::PictureLimits limits = CrossPromotionSettings{}.picture;
  std::printf("  decoding the largest picture let in (%d x %d), on the picture thread: PNG %.2f ms, JPEG %.2f ms\n",
              limits.maxWidth, limits.maxHeight, LargestDecodeMs(engine::PictureFormat::Png),
              LargestDecodeMs(engine::PictureFormat::Jpeg));
  return over ? 1 : 0;
}
