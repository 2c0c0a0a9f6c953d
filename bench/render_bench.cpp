// Cost of the UI's frames (the in-play HUD, the menus) and of a full game frame over the bare floor
// (clear, resolve, present) at the same sample count, 4x multisampled and plain; start-up time,
// and clip synthesis.
//
// Offscreen at 720 x 1280 (SDL_VIDEODRIVER=offscreen), GL finished each frame so the GPU's work
// is counted. The frames are the screens of Main, built by the game in a headless world. Prints
// the figures; `render_bench out.png` also saves the start menu for a look.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/scene_gather.h"
#include "engine/ui/ui_commands.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/scenes.h"
#include "game/scenes/sound_clips.h"
#include "game/ui/ui_manager.h"
#include "platform/gles/framebuffer_readback.h"
#include "platform/gles/renderer.h"
#include "platform/gles/ui_renderer.h"
#include "platform/sdl/asset_folder.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/svg_sprite_source.h"
#include "platform/sdl/ttf_glyph_source.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 SIZE{720, 1280};
constexpr int WARM_UP_FRAMES = 30;
constexpr int ROUNDS = 10;
constexpr int FRAMES_PER_ROUND = 30;
constexpr float MAX_HUD_RATIO = 1.5f;
constexpr float MAX_MENU_RATIO = 2.5f;
constexpr int MAX_DRAWS = 10;  // 3D and UI together
constexpr int MULTISAMPLES = 4;
constexpr double MAX_START_UP_MS = 200.0;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Frames {
  engine::RenderFrame floor;  // the clear alone
  engine::RenderFrame hud;
  engine::RenderFrame start;
  engine::RenderFrame offer;
  engine::RenderFrame game;  // 3D and HUD
};

// Steps the world a second of game time: screens fade in, tweens and animations come to rest.
void Settle(engine::World& world) {
  for (int i = 0; i < 60; ++i) world.Step();
}

// The screens of "Main" as the game builds them, in a headless world the size of the bench's
// window: the start menu, the game screen (alone, and over the 3D it is played on), and the
// continue offer. Each menu frame is its UI over the cleared frame.
Frames BuildFrames() {
  engine::World world({.seed = 1, .fixedStep = 1.0f / 60.0f});
  quintara::scene::RegisterScenes(world);
  world.GetScreen() = {SIZE.x, SIZE.y};
  world.LoadSceneNow(quintara::scene::MAIN);
  Settle(world);
  Frames frames;
  quintara::UIManager* ui = quintara::UIManager::Instance(world);
  if (ui == nullptr) return frames;
  ui->ShowStartUI();
  Settle(world);
  engine::BuildUiCommands(world, frames.start);
  ui->ShowGameUI();
  Settle(world);
  engine::BuildUiCommands(world, frames.hud);
  engine::GatherScene(world, frames.game);
  engine::BuildUiCommands(world, frames.game);
  ui->ShowContinueLostGameUI();
  Settle(world);
  engine::BuildUiCommands(world, frames.offer);
  for (engine::RenderFrame* frame : {&frames.floor, &frames.hud, &frames.start, &frames.offer}) {
    frame->camera.clearColor = frames.game.camera.clearColor;
  }
  return frames;
}

struct Variant {
  const char* name;
  std::function<void()> draw;
  std::vector<double> times;
};

// Per-frame times of each variant, taken in interleaved rounds so that load from other work on a
// shared machine falls on all of them alike; the median of each then decides.
void TimeInRounds(std::vector<Variant>& variants) {
  for (Variant& variant : variants) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i) variant.draw();
  }
  for (int round = 0; round < ROUNDS; ++round) {
    for (Variant& variant : variants) {
      for (int i = 0; i < FRAMES_PER_ROUND; ++i) {
        const Clock::time_point start = Clock::now();
        variant.draw();
        variant.times.push_back(Milliseconds(start, Clock::now()));
      }
    }
  }
}

double Median(std::vector<double> times) {
  std::nth_element(times.begin(), times.begin() + static_cast<ptrdiff_t>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

// The window, its context and the two passes at one sample count.
struct Gpu {
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::Renderer> scene;
  std::unique_ptr<platform::UiRenderer> ui;

  static std::optional<Gpu> Open(int samples, std::string& error) {
    Gpu gpu;
    gpu.window =
        platform::SdlWindow::Create({.width = SIZE.x, .height = SIZE.y, .vsync = false, .samples = samples}, error);
    if (gpu.window == nullptr) return std::nullopt;
    gpu.scene = platform::Renderer::Create(error);
    auto glyphs = gpu.scene ? platform::TtfGlyphSource::Create({}, error) : nullptr;
    if (glyphs != nullptr) {
      gpu.ui = platform::UiRenderer::Create(
          {}, std::move(glyphs), std::make_unique<platform::SvgSpriteSource>(platform::FindAssetFolder() / "ui"),
          error);
    }
    if (gpu.ui == nullptr) return std::nullopt;
    return gpu;
  }

  // Draws, presents and waits for the GPU, so that its work is counted; the frame's draw calls.
  int Draw(const engine::RenderFrame& frame) {
    const glm::ivec2 drawable = window->DrawableSize();
    scene->DrawScene(frame, drawable);
    ui->DrawUi(frame, drawable);
    window->Present();
    glFinish();
    return scene->Stats().drawCalls + ui->Stats().drawCalls;
  }
};

// Times every frame at one sample count and prints the figures against that count's floor.
void MeasureAt(int samples, const Frames& frames, const char* screenshot) {
  std::string error;
  std::optional<Gpu> gpu = Gpu::Open(samples, error);
  if (!gpu) {
    std::printf("  %dx: cannot open the window: %s\n", samples, error.c_str());
    return;
  }
  struct Measured {
    const char* name;
    const engine::RenderFrame* frame;
    float target;  // times the floor; 0 for none
    int draws = 0;
  };
  Measured measured[] = {{"floor (clear, resolve, present)", &frames.floor, 0.0f},
                         {"in-play frame (HUD only)", &frames.hud, MAX_HUD_RATIO},
                         {"start menu", &frames.start, MAX_MENU_RATIO},
                         {"continue panel", &frames.offer, MAX_MENU_RATIO},
                         {"game frame (3D + HUD), reference", &frames.game, 0.0f}};
  std::vector<Variant> variants;
  for (Measured& m : measured) {
    m.draws = gpu->Draw(*m.frame);  // sprites and glyphs rasterised before the timing
    variants.push_back({m.name, [&gpu, &m] { gpu->Draw(*m.frame); }, {}});
  }
  if (screenshot != nullptr) {
    const glm::ivec2 drawable = gpu->window->DrawableSize();
    gpu->scene->DrawScene(frames.start, drawable);
    gpu->ui->DrawUi(frames.start, drawable);
    platform::SaveScreenshot(screenshot, drawable, platform::ReadFramebuffer(drawable));
    gpu->window->Present();
  }
  TimeInRounds(variants);
  const double floorMs = Median(variants[0].times);
  const int got = gpu->window->Samples();
  std::printf("  %s (asked for %d):\n",
              got > 0 ? (std::to_string(got) + "x multisampling").c_str() : "no multisampling", samples);
  for (size_t i = 0; i < variants.size(); ++i) {
    const Measured& m = measured[i];
    const double ms = Median(variants[i].times);
    std::printf("    %-36s %6.3f ms  %5.2f x floor", m.name, ms, ms / floorMs);
    if (m.target > 0.0f) std::printf(" (target <= %.1f) %s", m.target, ms / floorMs <= m.target ? "ok" : "OVER");
    std::printf("  draws %d%s\n", m.draws, m.draws <= MAX_DRAWS ? "" : " OVER");
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LP_NUM_THREADS", "8", 0);  // the figures' conditions unless the caller sets others
  engine::log::SetQuiet(true);

  const Frames frames = BuildFrames();
  const Clock::time_point startUp = Clock::now();
  {
    std::string error;
    std::optional<Gpu> gpu = Gpu::Open(MULTISAMPLES, error);
    if (!gpu) {
      std::fprintf(stderr, "render_bench: %s\n", error.c_str());
      return 1;
    }
    gpu->Draw(frames.game);
  }
  const double startUpMs = Milliseconds(startUp, Clock::now());

  std::printf("render_bench at %d x %d, LP_NUM_THREADS=%s (median of %d frames each, GL finished each frame)\n", SIZE.x,
              SIZE.y, std::getenv("LP_NUM_THREADS"), ROUNDS * FRAMES_PER_ROUND);
  std::printf("  UI: the screens of Main (%zu, %zu and %zu UI commands); at most %d draw calls a frame\n",
              frames.hud.ui.size(), frames.start.ui.size(), frames.offer.ui.size(), MAX_DRAWS);
  MeasureAt(MULTISAMPLES, frames, argc > 1 ? argv[1] : nullptr);
  MeasureAt(0, frames, nullptr);

  const Clock::time_point synthStart = Clock::now();
  const quintara::SoundClips clips = quintara::MakeSoundClips();
  for (const engine::AudioClip* clip : {&clips.background, &clips.tick, &clips.earnCoin, &clips.rotateBridge,
                                        &clips.gameOver, &clips.giftCollected, &clips.buttonClick}) {
    clip->Samples();
  }
  const double synthMs = Milliseconds(synthStart, Clock::now());
  std::printf("  start-up to first presented frame: %.1f ms (target <= %.0f) %s\n", startUpMs, MAX_START_UP_MS,
              startUpMs <= MAX_START_UP_MS ? "ok" : "OVER");
  std::printf("  sound clip synthesis:              %.1f ms for %.1f s of audio (target < 30)\n", synthMs,
              clips.background.Length() + clips.tick.Length() + clips.earnCoin.Length() + clips.rotateBridge.Length() +
                  clips.gameOver.Length() + clips.giftCollected.Length() + clips.buttonClick.Length());
  return 0;
}
