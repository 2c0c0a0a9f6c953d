// Cost of the UI's frames (the in-play HUD, the menus) and of a full game frame over the bare floor
// (clear, resolve, present) at the same sample count, 4x multisampled and plain; start-up time,
// and clip synthesis.
//
// Offscreen at 720 x 1280 (SDL_VIDEODRIVER=offscreen), GL finished each frame so the GPU's work
// is counted. Prints the figures; `render_bench out.png` also saves the start menu for a look.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/sound_clips.h"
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

glm::mat4 Place(const glm::vec3& position, const glm::vec3& scale, float yawDegrees = 0.0f) {
  glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
  model = glm::rotate(model, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
  return glm::scale(model, scale);
}

// A stretch of the game as the Main scene sets it up (its camera, light, piece sizes and colours):
// 150 pieces, planes and bridges, in runs of 2 to 5 turning between +x and +z (a few planes with
// their own material), 40 gems on the planes ahead and the ball. The path runs on past the view
// and behind the ball, as in play.
void AddScene(engine::RenderFrame& frame) {
  namespace scene = quintara::scene;
  constexpr int PIECES = 150;
  constexpr int PIECES_BEHIND_BALL = 12;
  constexpr uint32_t PLANE_MATERIAL = 1;
  constexpr uint32_t BRIDGE_MATERIAL = 2;
  constexpr uint32_t GEM_MATERIAL = 10;
  constexpr uint32_t BALL_MATERIAL = 11;

  std::vector<glm::vec3> planeTops;
  glm::vec3 at(0.0f);
  bool alongX = true;
  int leftInRun = scene::MIN_PATH_NUMBER;
  for (int i = 0; i < PIECES; ++i) {
    const bool bridge = i % 3 == 2;
    const glm::vec3 center = at - glm::vec3(0.0f, scene::PIECE_HEIGHT / 2.0f, 0.0f);
    const float width = bridge ? scene::BRIDGE_WIDTH : scene::PLANE_WIDTH;
    const glm::vec3 size = alongX ? glm::vec3(scene::PIECE_LENGTH, scene::PIECE_HEIGHT, width)
                                  : glm::vec3(width, scene::PIECE_HEIGHT, scene::PIECE_LENGTH);
    // Per-object copies on a few planes (a highlighted stretch): their own draw groups.
    const uint32_t material = bridge         ? BRIDGE_MATERIAL
                              : i % 50 == 30 ? 3 + static_cast<uint32_t>(i / 50)
                                             : PLANE_MATERIAL;
    const float hue = static_cast<float>(i % 25) / 25.0f;
    frame.instances.push_back({.mesh = engine::MeshKind::Box,
                               .materialKey = material,
                               .color = bridge ? scene::BRIDGE_COLOR : scene::PLANE_COLOR,
                               .emission = bridge ? glm::vec4(0.0f) : scene::PLANE_EMISSION * (0.7f + 0.6f * hue),
                               .model = Place(center, size)});
    if (!bridge) planeTops.push_back(at);
    at += alongX ? glm::vec3(scene::PIECE_LENGTH, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, scene::PIECE_LENGTH);
    if (--leftInRun == 0) {
      alongX = !alongX;
      leftInRun = scene::MIN_PATH_NUMBER + (i * 7) % (scene::MAX_PATH_NUMBER - scene::MIN_PATH_NUMBER + 1);
    }
  }
  const int ballPlane = PIECES_BEHIND_BALL * 2 / 3;
  for (int i = 0; i < 40; ++i) {
    frame.instances.push_back(
        {.mesh = engine::MeshKind::Gem,
         .materialKey = GEM_MATERIAL,
         .color = scene::GEM_COLOR,
         .emission = scene::GEM_EMISSION,
         .model = Place(planeTops[static_cast<size_t>(ballPlane + 1 + i)] + glm::vec3(0.0f, 0.6f, 0.0f),
                        glm::vec3(scene::GEM_SIZE), static_cast<float>(i) * 20.0f)});
  }
  const glm::vec3 ball = planeTops[static_cast<size_t>(ballPlane)] + glm::vec3(0.0f, scene::BALL_RADIUS, 0.0f);
  frame.instances.push_back({.mesh = engine::MeshKind::Sphere,
                             .materialKey = BALL_MATERIAL,
                             .color = scene::BALL_COLOR,
                             .model = Place(ball, glm::vec3(2.0f * scene::BALL_RADIUS))});

  frame.camera.projection = engine::Projection::Orthographic;
  frame.camera.orthoSize = scene::CAMERA_ORTHO_SIZE;
  frame.camera.rotation = engine::EulerToQuat(scene::CAMERA_EULER);
  frame.camera.position = ball + scene::CAMERA_OFFSET;
  frame.camera.clearColor = scene::SKY_COLOR;
  frame.light = {.direction = engine::EulerToQuat(scene::LIGHT_EULER) * glm::vec3(0.0f, 0.0f, 1.0f),
                 .color = glm::vec3(1.0f),
                 .intensity = 1.0f};
  frame.ambient = glm::vec3(0.4f);
}

// The UI fixtures stand for the game's screens until those are built: what a screen of this
// design holds, at the canvas's reference size (720 x 1280 is scale 1).
const glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 INK{0.05f, 0.05f, 0.12f, 0.85f};  // the labels' outline
constexpr float OUTLINE_PX = 3.0f;
constexpr const char* ICON = "test_badge";

void AddLabel(engine::RenderFrame& frame, const char* text, float size, const engine::UiRect& rect,
              engine::TextAlignX alignX = engine::TextAlignX::Center) {
  frame.AddText(text, {.fontSizePx = size,
                       .color = WHITE,
                       .rect = rect,
                       .alignX = alignX,
                       .outlineColor = INK,
                       .outlineWidthPx = OUTLINE_PX});
}

// A rounded button with an icon at its left and its label.
void AddButton(engine::RenderFrame& frame, const engine::UiRect& rect, const glm::vec4& color, const char* label) {
  frame.AddQuad({.rect = rect, .color = color, .cornerRadiusPx = std::min(rect.height * 0.5f, 28.0f)});
  const float icon = rect.height * 0.6f;
  frame.AddQuad({.rect = {rect.x + rect.height * 0.2f, rect.y + rect.height * 0.2f, icon, icon},
                 .color = WHITE,
                 .sprite = ICON,
                 .preserveAspect = true});
  if (label != nullptr)
    AddLabel(frame, label, 40.0f, {rect.x + rect.height, rect.y, rect.width - rect.height, rect.height});
}

// The header every screen shows: best score, and the gems with their icon on a pill.
void AddHeader(engine::RenderFrame& frame) {
  AddLabel(frame, "BEST 356", 32.0f, {24, 24, 300, 56}, engine::TextAlignX::Left);
  frame.AddQuad({.rect = {536, 24, 160, 56}, .color = {0.0f, 0.0f, 0.0f, 0.35f}, .cornerRadiusPx = 28.0f});
  frame.AddQuad({.rect = {544, 28, 48, 48}, .color = WHITE, .sprite = ICON, .preserveAspect = true});
  AddLabel(frame, "142", 36.0f, {596, 24, 92, 56}, engine::TextAlignX::Left);
}

// The game screen over play: the header and the score.
void AddHud(engine::RenderFrame& frame) {
  AddHeader(frame);
  AddLabel(frame, "128", 120.0f, {160, 120, 400, 160});
}

// The start menu: a translucent veil over the whole screen, the title and the prompt, three mode
// buttons and three round ones (sound, music, characters): 6 buttons with icons, 10 labels.
void AddStartMenu(engine::RenderFrame& frame) {
  frame.AddQuad({0, 0, 720, 1280}, {0.04f, 0.05f, 0.12f, 0.45f});
  AddHeader(frame);
  AddLabel(frame, "QUINTARA", 96.0f, {60, 220, 600, 140});
  AddLabel(frame, "TAP A MODE TO START", 36.0f, {60, 360, 600, 60});
  AddButton(frame, {120, 520, 480, 110}, {0.20f, 0.70f, 0.45f, 1.0f}, "Simple");
  AddButton(frame, {120, 660, 480, 110}, {0.95f, 0.55f, 0.25f, 1.0f}, "Normal");
  AddButton(frame, {120, 800, 480, 110}, {0.60f, 0.40f, 1.00f, 1.0f}, "Endless");
  const char* round[] = {"SOUND", "MUSIC", "BALLS"};
  for (int i = 0; i < 3; ++i) {
    const float x = 126.0f + static_cast<float>(i) * 180.0f;
    AddButton(frame, {x, 1020, 108, 108}, {1.0f, 1.0f, 1.0f, 0.25f}, nullptr);
    AddLabel(frame, round[i], 26.0f, {x - 20, 1136, 148, 40});
  }
}

// The continue offer: a veil, its card, the countdown, the price and three buttons. The card is
// opaque: translucency only where the design needs it, the veil.
void AddContinuePanel(engine::RenderFrame& frame) {
  frame.AddQuad({0, 0, 720, 1280}, {0.0f, 0.0f, 0.0f, 0.5f});
  AddHeader(frame);
  frame.AddQuad({.rect = {80, 300, 560, 680}, .color = {0.12f, 0.14f, 0.26f, 1.0f}, .cornerRadiusPx = 40.0f});
  AddLabel(frame, "CONTINUE?", 56.0f, {80, 330, 560, 80});
  AddLabel(frame, "5", 160.0f, {80, 420, 560, 200});
  AddButton(frame, {140, 640, 440, 100}, {0.20f, 0.70f, 0.45f, 1.0f}, "VIDEO");
  AddButton(frame, {140, 760, 440, 100}, {0.95f, 0.55f, 0.25f, 1.0f}, "50");
  AddLabel(frame, "NO THANKS", 32.0f, {80, 890, 560, 60});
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

struct Frames {
  engine::RenderFrame floor;  // the clear alone
  engine::RenderFrame hud;
  engine::RenderFrame start;
  engine::RenderFrame offer;
  engine::RenderFrame game;  // 3D and HUD
};

Frames BuildFrames() {
  Frames frames;
  frames.game.Clear();
  AddScene(frames.game);
  AddHud(frames.game);
  for (engine::RenderFrame* frame : {&frames.floor, &frames.hud, &frames.start, &frames.offer}) {
    frame->camera.clearColor = frames.game.camera.clearColor;
  }
  AddHud(frames.hud);
  AddStartMenu(frames.start);
  AddContinuePanel(frames.offer);
  return frames;
}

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
    platform::SaveScreenshot(screenshot, drawable);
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

  const Clock::time_point startUp = Clock::now();
  const Frames frames = BuildFrames();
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
  std::printf(
      "  UI: fixtures of the bench (HUD; start menu and continue panel: a full-screen veil, 6 rounded\n"
      "  buttons with icons, 10 outlined labels); at most %d draw calls a frame\n",
      MAX_DRAWS);
  MeasureAt(MULTISAMPLES, frames, argc > 1 ? argv[1] : nullptr);
  MeasureAt(0, frames, nullptr);

  const Clock::time_point synthStart = Clock::now();
  const quintara::SoundClips clips = quintara::SynthesiseSoundClips();
  const double synthMs = Milliseconds(synthStart, Clock::now());
  std::printf("  start-up to first presented frame: %.1f ms (target <= %.0f) %s\n", startUpMs, MAX_START_UP_MS,
              startUpMs <= MAX_START_UP_MS ? "ok" : "OVER");
  std::printf("  sound clip synthesis:              %.1f ms for %.1f s of audio (target < 30)\n", synthMs,
              clips.background.Length() + clips.tick.Length() + clips.earnCoin.Length() + clips.rotateBridge.Length() +
                  clips.gameOver.Length() + clips.giftCollected.Length() + clips.buttonClick.Length());
  return 0;
}
