// The windowed run: set-up once, then one frame at a time until the run is over.
#include "app/window_run.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio_driver.h"
#include "app/frame_hash_log.h"
#include "app/run_data_folder.h"
#include "app/run_replay.h"
#include "app/run_setup.h"
#include "app/screens_walk.h"
#include "app/sdk_backend.h"
#include "app/stop_signal.h"
#include "engine/audio/world_audio.h"
#include "engine/platform/world_platform.h"
#include "engine/render/render_frame.h"
#include "engine/render/scene_gather.h"
#include "engine/render/world_pictures.h"
#include "engine/ui/ui_commands.h"
#include "game/autoplay/autoplay_bot.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/gles/framebuffer_readback.h"
#include "platform/gles/gl_driver.h"
#include "platform/gles/gles_texture_store.h"
#include "platform/gles/renderer.h"
#include "platform/gles/ui_renderer.h"
#include "platform/sdl/app_focus.h"
#include "platform/sdl/asset_folder.h"
#include "platform/sdl/display_check.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/svg_sprite_source.h"
#include "platform/sdl/ttf_glyph_source.h"
#include "platform/sdl_image/sdl_picture_decoder.h"

namespace quintara::app {
namespace {

using Clock = std::chrono::steady_clock;

// The labels the frame draws (one it draws fully see-through is not drawn), in drawing order.
std::vector<std::string> DrawnTexts(const engine::RenderFrame& frame) {
  std::vector<std::string> texts;
  for (const engine::UiCommand& command : frame.ui) {
    if (command.kind != engine::UiCommandKind::Text || command.color.a < 1.0f / 255.0f) continue;
    texts.emplace_back(frame.Text(command));
  }
  return texts;
}

// What set-up made, torn down in reverse: the world goes before the audio it plays on and the
// data folder it saves in, the bot and the input before the world that reads them.
class WindowedRun {
 public:
  // Null, with the message said and the exit code set, when the run cannot start.
  static std::unique_ptr<WindowedRun> Create(Options& options, int& exitCode);
  // One frame: events, a step, drawing, the screenshot, presenting and pacing. False once over.
  bool Frame();
  // Quits the world (saving the store) and says what was played; the process's exit code.
  int Finish();

 private:
  // Offscreen for `offscreenWhy` when it is not empty; on a fixed step, as fast as it renders, when
  // it was chosen offscreen or has no display at all, else on the clock (a display that cannot be
  // reached leaves a run meant for a window: it keeps to the game's frame rate).
  WindowedRun(Options& options, std::string offscreenWhy, bool onTheClock)
      : o_(options), offscreenWhy_(std::move(offscreenWhy)), onTheClock_(onTheClock), data_(options) {}
  bool Open(int& exitCode);
  void SayHowItRuns() const;
  bool PollEvents(float pixelScale);  // false when the window closed or the game quit
  bool WhilePaused();
  // As when the window loses focus, through the same path (--paused: the pause screen's screenshot).
  void GoAway();
  void Draw(glm::ivec2 drawable);
  void Pace(Clock::time_point frameStart) const;

  Options& o_;
  const std::string offscreenWhy_;
  const bool offscreen_ = !offscreenWhy_.empty();
  const bool onTheClock_;
  const Clock::time_point start_ = Clock::now();
  RunDataFolder data_;
  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<platform::Renderer> renderer_;
  std::unique_ptr<platform::UiRenderer> ui_;
  std::unique_ptr<platform::GlesTextureStore> textures_;  // the UI renderer's, for downloaded pictures
  platform::SdlPictureDecoder pictures_;
  std::unique_ptr<platform::SdlAudioBackend> audio_;
  std::unique_ptr<SdkBackend> sdk_;                   // the SDK's activity, outliving the world
  std::unique_ptr<platform::DesktopPlatform> phone_;  // the phone's services, outliving the world
  std::unique_ptr<RunReplay> replay_;                 // recording the run, or playing --replay's
  std::unique_ptr<engine::World> world_;
  std::optional<SdkUninstall> stopAnswers_;  // before the world goes
  platform::SdlInput input_;
  platform::AppFocus focus_{input_};
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<ScreensWalk> walk_;
  std::optional<RunLimits> limits_;
  std::optional<FrameHashLog> hashes_;
  engine::RenderFrame frame_;
  bool firstPresented_ = false;
  bool repaint_ = false;  // while paused: the pause began, or the window shows something stale
  int exitCode_ = 0;
};

std::unique_ptr<WindowedRun> WindowedRun::Create(Options& o, int& exitCode) {
  const char* chosen = !o.screensDir.empty() ? "--screens" : o.offscreen ? "--offscreen" : nullptr;
  if (chosen == nullptr && !o.replay.empty() && !o.window) chosen = "--replay";  // drawn, not watched
  if (chosen == nullptr && !platform::HasDisplay()) chosen = "no display";
  std::unique_ptr<WindowedRun> run(chosen != nullptr ? new WindowedRun(o, chosen, false)
                                                     : new WindowedRun(o, platform::CheckDisplay(), true));
  if (!run->Open(exitCode)) return nullptr;
  return run;
}

bool WindowedRun::Open(int& exitCode) {
  if (!o_.replay.empty()) {
    replay_ = RunReplay::Open(o_, exitCode);
    if (!replay_) return false;
    const engine::Screen screen = replay_->FirstScreen();  // what it was recorded on
    o_.width = screen.width;
    o_.height = screen.height;
  }
  exitCode = 1;
  if (offscreen_) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const bool audible = ChooseAudioDriver(offscreen_);
  // Stop signals are the run's own (see stop_signal.h), not turned into a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!std::filesystem::exists(o_.fontPath)) {
    std::cerr << "quintara: the font '" << o_.fontPath
              << "' is missing (install fonts-droid-fallback or pass --font FILE)\n";
    return false;
  }
  // Offscreen runs and screenshots step by a fixed 1/60 s, so what a screenshot shows does not
  // depend on how fast this machine renders.
  const bool fixedStep = !onTheClock_ || !o_.screenshot.empty();
  std::optional<engine::WorldDesc> desc = PrepareRun(o_, data_, fixedStep ? 1.0f / 60.0f : 0.0f);
  if (!desc) {
    exitCode = 2;
    return false;
  }
  if (!replay_) replay_ = RunReplay::Record(o_, desc->fixedStep, /*windowed=*/true);
  SayHowItRuns();
  std::string error;
  // With no display nothing waits for a screen's refresh, and nothing is multisampled: the
  // offscreen surface takes a multisampled config but never resolves it, so it would cost three
  // times as much to draw and read back as aliased as a plain one. The UI's own edges are
  // anti-aliased by its shader either way.
  window_ = platform::SdlWindow::Create(
      {.width = o_.width, .height = o_.height, .vsync = !offscreen_, .samples = offscreen_ ? 0 : 4}, error);
  if (!window_) {
    std::cerr << "quintara: cannot open a window: " << error << "\n";
    return false;
  }
  renderer_ = platform::Renderer::Create(error);
  platform::TtfFontsDesc fonts{.fontPaths = {platform::LATIN_FONT_PATH, o_.fontPath}};
  if (!std::filesystem::exists(platform::LATIN_FONT_PATH)) fonts = {.fontPaths = {o_.fontPath}, .boldFontPaths = {}};
  auto glyphs = renderer_ ? platform::TtfGlyphSource::Create(fonts, error) : nullptr;
  if (glyphs) {
    ui_ = platform::UiRenderer::Create(
        {}, std::move(glyphs), std::make_unique<platform::SvgSpriteSource>(platform::FindAssetFolder() / "ui"), error);
  }
  if (!renderer_ || !ui_) {
    std::cerr << "quintara: cannot start the renderer: " << error << "\n";
    return false;
  }
  if (audible) {
    audio_ = platform::SdlAudioBackend::Create();  // null without an audio device: silent
  } else {
    engine::log::Info("audio: nothing can be heard ({}); sound is silent",
                      offscreen_ ? "offscreen" : "no sound device or sound server");
  }

  sdk_ = SdkBackend::Create(o_, error);
  if (!sdk_) {
    std::cerr << "quintara: --sdk jvm: " << error << "\n";
    return false;
  }
  phone_ = std::make_unique<platform::DesktopPlatform>(MakeDeviceDesc(o_));
  replay_->Describe(*desc);
  world_ = std::make_unique<engine::World>(*desc);
  engine::PlatformServices services = sdk_->Install(*world_, *phone_);
  replay_->Answering(services);
  engine::SetPlatformServices(*world_, services);
  replay_->Attach(*world_);
  stopAnswers_.emplace(*sdk_);
  textures_ = std::make_unique<platform::GlesTextureStore>(*ui_);
  engine::SetPictureBackends(*world_, {.decoder = &pictures_, .textures = textures_.get()});
  if (audio_) engine::SetAudioBackend(*world_, audio_.get());
  if (!replay_->Replaying()) world_->GetInput().AddSource(&input_);
  bot_ = AddAutoplayBot(*world_, o_);
  if (!o_.screensDir.empty()) {
    walk_ = std::make_unique<ScreensWalk>(o_.screensDir, phone_->activity);
    world_->GetInput().AddSource(walk_.get());
  }
  replay_->AddInput(*world_, bot_.get());
  replay_->ShowScreens(*world_, *sdk_);
  if (!OpenFirstScene(*world_, o_)) return false;
  limits_.emplace(o_, bot_.get());
  hashes_.emplace(o_.frameHashes);
  exitCode = 0;
  return true;
}

void WindowedRun::SayHowItRuns() const {
  if (!offscreen_) return;
  const std::string& why = offscreenWhy_;
  if (!o_.screensDir.empty()) {
    engine::log::Info("offscreen ({}): the walk goes through every screen and writes its pictures to {}", why,
                      o_.screensDir);
  } else if (!o_.screenshot.empty()) {
    engine::log::Info("offscreen ({}): nothing is shown; the run ends with the screenshot at {:g} s of game time", why,
                      o_.at);
  } else if (HasLimit(o_)) {
    engine::log::Info("offscreen ({}): nothing is shown; the run stops at its limit", why);
  } else {
    engine::log::Info(
        "offscreen ({}): nothing is shown and the run has no limit{}; stop it with Ctrl+C or kill {} "
        "(--seconds, --frames, --runs or --stop-score set a limit)",
        why, onTheClock_ ? ", kept to the game's frame rate" : "", getpid());
  }
}

bool WindowedRun::Frame() {
  if (limits_->Reached(*world_) || StopSignal() != 0) return false;
  const Clock::time_point frameStart = Clock::now();
  const glm::ivec2 drawable = window_->DrawableSize();
  const float pixelScale = static_cast<float>(drawable.x) / static_cast<float>(std::max(1, window_->WindowSize().x));
  if (!PollEvents(pixelScale)) return false;
  if (world_->IsPaused()) return WhilePaused();
  if (!replay_->BeforeStep(*world_)) {
    if (!o_.screenshot.empty()) {
      engine::log::Error("--screenshot: the replay ended at {:.2f} s of game time, before {:g} s",
                         world_->GetTime().time, o_.at);
      exitCode_ = 1;
    }
    return false;
  }
  if (!replay_->Replaying()) world_->GetScreen() = {drawable.x, drawable.y};
  world_->Step();
  limits_->AfterStep(*world_);
  hashes_->AfterStep(*world_);
  replay_->AfterStep(*world_);
  const bool screenshotDue = !o_.screenshot.empty() && world_->GetTime().time >= o_.at;
  if (screenshotDue && o_.paused) GoAway();
  Draw(drawable);
  if (walk_ && !walk_->PictureDue().empty())
    walk_->PictureWritten(platform::SaveScreenshot(walk_->PictureDue(), drawable, platform::ReadFramebuffer(drawable)),
                          DrawnTexts(frame_));
  if (walk_ && walk_->Finished()) {
    exitCode_ = walk_->Failed() ? 1 : 0;
    return false;
  }
  if (screenshotDue) {
    const bool saved = platform::SaveScreenshot(o_.screenshot, drawable, platform::ReadFramebuffer(drawable));
    if (saved) engine::log::Info("screenshot of {:.2f} s written to {}", world_->GetTime().time, o_.screenshot);
    exitCode_ = saved ? 0 : 1;
    return false;
  }
  window_->Present();
  if (!firstPresented_) {
    firstPresented_ = true;
    engine::log::Info("first frame presented after {} ms",
                      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
  }
  Pace(frameStart);
  return true;
}

int WindowedRun::Finish() {
  SayStopSignal();
  exitCode_ = replay_->Finish(*world_, data_, exitCode_);
  world_->Quit();
  engine::log::Info("played {} frames, {:.1f} s of game time; peak memory {} MB", world_->GetTime().frameCount,
                    world_->GetTime().time, (PeakResidentKb() + 512) / 1024);
  return ExitCode(exitCode_);
}

bool WindowedRun::PollEvents(float pixelScale) {
  SDL_Event event;
  bool closed = false;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed = true;
    // A replay's input, pauses included, is the recording's: the window only shows it.
    if (replay_->Replaying()) {
      window_->HandleEvent(event);
      continue;
    }
    const bool wasPaused = world_->IsPaused();
    const bool appsOwn = focus_.HandleEvent(event, *world_);
    // The pause screen goes up at once; then the window shown, exposed, resized or back in front
    // is drawn again, since what it shows may be another window's.
    const bool windowChanged = event.type == SDL_WINDOWEVENT || event.type == SDL_APP_DIDENTERFOREGROUND;
    if (world_->IsPaused() && (!wasPaused || windowChanged)) repaint_ = true;
    if (appsOwn || window_->HandleEvent(event)) continue;
    input_.HandleEvent(event, pixelScale);
  }
  return !closed && !world_->QuitRequested();
}

// No frames run while paused: the last one is drawn again, under the pause screen, only when the
// window needs it, and the loop sleeps until the next event.
bool WindowedRun::WhilePaused() {
  if (repaint_) {
    repaint_ = false;
    const glm::ivec2 drawable = window_->DrawableSize();
    world_->GetScreen() = {drawable.x, drawable.y};
    Draw(drawable);
    window_->Present();
  }
  SDL_WaitEventTimeout(nullptr, 100);  // the timeout keeps a stop signal heard
  return true;
}

void WindowedRun::GoAway() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  focus_.HandleEvent(event, *world_);
}

void WindowedRun::Draw(glm::ivec2 drawable) {
  frame_.Clear();
  engine::GatherScene(*world_, frame_);
  engine::BuildUiCommands(*world_, frame_);
  renderer_->DrawScene(frame_, drawable);
  ui_->DrawUi(frame_, drawable);
  // The offscreen surface's swap waits for nothing (see gl_driver.h): one frame in the rasteriser at a time.
  if (offscreen_) platform::FinishDrawing();
}

// Paces to the game's frame rate where vsync does not; runs offscreen by choice or for want of any
// display go as fast as they render.
void WindowedRun::Pace(Clock::time_point frameStart) const {
  const int rate = world_->GetTime().targetFrameRate;
  if (window_->Vsync() || !onTheClock_ || rate <= 0) return;
  const auto spent = Clock::now() - frameStart;
  const auto budget = std::chrono::microseconds(1000000 / rate);
  if (spent < budget)
    SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count()));
}

}  // namespace

int RunWindowed(Options& options) {
  int exitCode = 0;
  const std::unique_ptr<WindowedRun> run = WindowedRun::Create(options, exitCode);
  if (!run) return exitCode;
  while (run->Frame()) {
  }
  return run->Finish();
}

}  // namespace quintara::app
