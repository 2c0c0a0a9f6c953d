// The windowed frame loop.
#include "app/window_run.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/run_setup.h"
#include "engine/audio/world_audio.h"
#include "engine/platform/world_platform.h"
#include "engine/render/render_frame.h"
#include "engine/render/scene_gather.h"
#include "engine/ui/ui_commands.h"
#include "game/core/autoplay_bot.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/gles/renderer.h"
#include "platform/gles/ui_renderer.h"
#include "platform/sdl/app_focus.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/ttf_glyph_source.h"

namespace quintara::app {
namespace {

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

}  // namespace

int RunWindowed(Options& o) {
  const auto start = std::chrono::steady_clock::now();
  const bool offscreen = o.offscreen || !HasDisplay();
  if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!std::filesystem::exists(o.fontPath)) {
    std::cerr << "quintara: the font '" << o.fontPath
              << "' is missing (install fonts-droid-fallback or pass --font FILE)\n";
    return 1;
  }
  std::string error;
  auto window = platform::SdlWindow::Create({.width = o.width, .height = o.height}, error);
  if (!window) {
    std::cerr << "quintara: cannot open a window: " << error << "\n";
    return 1;
  }
  auto renderer = platform::Renderer::Create(error);
  platform::TtfFontsDesc fonts{.fontPaths = {platform::LATIN_FONT_PATH, o.fontPath}};
  if (!std::filesystem::exists(platform::LATIN_FONT_PATH)) fonts.fontPaths = {o.fontPath};
  auto glyphs = renderer ? platform::TtfGlyphSource::Create(fonts, error) : nullptr;
  auto ui = glyphs ? platform::UiRenderer::Create({}, std::move(glyphs), error) : nullptr;
  if (!renderer || !ui) {
    std::cerr << "quintara: cannot start the renderer: " << error << "\n";
    return 1;
  }
  auto audio = platform::SdlAudioBackend::Create();  // null without an audio device: silent

  // Offscreen runs and screenshots step by a fixed 1/60 s, so what a screenshot shows does not
  // depend on how fast this machine renders.
  const bool fixedStep = offscreen || !o.screenshot.empty();
  platform::DesktopPlatform phone(MakeDeviceDesc(o));  // outlives the world
  engine::World world(MakeWorldDesc(o, fixedStep ? 1.0f / 60.0f : 0.0f));
  engine::SetPlatformServices(world, phone.Services());
  if (audio) engine::SetAudioBackend(world, audio.get());
  platform::SdlInput input;
  world.GetInput().AddSource(&input);
  const std::unique_ptr<AutoplayBot> bot = AddAutoplayBot(world, o);
  if (!OpenFirstScene(world, o)) return 1;

  engine::RenderFrame frame;
  engine::SceneGatherer gatherer;
  bool firstPresented = false;
  RunLimits limits(o, bot.get());
  while (!limits.Reached(world)) {
    const auto frameStart = std::chrono::steady_clock::now();
    const glm::ivec2 drawable = window->DrawableSize();
    const float pixelScale = static_cast<float>(drawable.x) / static_cast<float>(std::max(1, window->WindowSize().x));
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
      if (platform::HandleAppFocus(event, world) || window->HandleEvent(event)) continue;
      input.HandleEvent(event, pixelScale);
    }
    if (quit || world.QuitRequested()) break;
    if (world.IsPaused()) {
      SDL_Delay(50);
      continue;
    }
    world.GetScreen() = {drawable.x, drawable.y};
    world.Step();
    limits.AfterStep(world);
    frame.Clear();
    gatherer.Gather(world, frame);
    engine::BuildUiCommands(world, frame);
    renderer->DrawScene(frame, drawable);
    ui->DrawUi(frame, drawable);
    if (!o.screenshot.empty() && world.GetTime().time >= o.at) {
      const bool saved = platform::SaveScreenshot(o.screenshot, drawable);
      if (saved) engine::log::Info("screenshot of {:.2f} s written to {}", world.GetTime().time, o.screenshot);
      world.Quit();
      return saved ? 0 : 1;
    }
    window->Present();
    if (!firstPresented) {
      firstPresented = true;
      engine::log::Info(
          "first frame presented after {} ms",
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    }
    // Pace to 60 frames a second where vsync does not.
    if (!window->Vsync() && !offscreen) {
      const auto spent = std::chrono::steady_clock::now() - frameStart;
      const auto budget = std::chrono::microseconds(16667);
      if (spent < budget)
        SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count()));
    }
  }
  world.Quit();
  engine::log::Info("played {} frames, {:.1f} s of game time; peak memory {} MB", world.GetTime().frameCount,
                    world.GetTime().time, (PeakResidentKb() + 512) / 1024);
  return 0;
}

}  // namespace quintara::app
