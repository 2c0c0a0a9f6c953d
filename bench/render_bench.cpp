// Cost of a full game frame over the bare floor (clear + present), start-up time, and clip synthesis.
//
// Offscreen at 720 x 1280 (SDL_VIDEODRIVER=offscreen), GL finished each frame so the GPU's work
// is counted. Prints the figures; `render_bench out.png` also saves the frame for a look.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/sound_clips.h"
#include "platform/gles/renderer.h"
#include "platform/gles/ui_renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/ttf_glyph_source.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 SIZE{720, 1280};
constexpr int WARM_UP_FRAMES = 30;
constexpr int ROUNDS = 10;
constexpr int FRAMES_PER_ROUND = 30;
constexpr float MAX_RATIO = 1.5f;
constexpr int MAX_SCENE_DRAWS = 10;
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
// their own material), 40 gems on the planes ahead, the ball, and a full canvas of 15 quads and
// 10 labels. The path runs on past the view and behind the ball, as in play.
void BuildGameFrame(engine::RenderFrame& frame) {
  namespace scene = quintara::scene;
  frame.Clear();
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

  const glm::vec4 panel{0.1f, 0.1f, 0.2f, 0.6f};
  const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  frame.AddQuad({0, 0, 720, 140}, panel);  // top bar
  frame.AddQuad({20, 30, 80, 80}, {1.0f, 0.8f, 0.2f, 1.0f});
  frame.AddQuad({620, 30, 80, 80}, {1.0f, 0.8f, 0.2f, 1.0f});
  frame.AddQuad({240, 20, 240, 100}, {0.0f, 0.0f, 0.0f, 0.3f});
  frame.AddQuad({110, 400, 500, 420}, panel);  // centre panel
  frame.AddQuad({130, 420, 460, 80}, {0.9f, 0.3f, 0.3f, 0.9f});
  frame.AddQuad({160, 700, 400, 90}, {0.2f, 0.7f, 0.3f, 1.0f});  // claim button
  frame.AddQuad({160, 580, 400, 24}, {0.3f, 0.3f, 0.3f, 0.8f});  // progress bar
  frame.AddQuad({160, 580, 260, 24}, {0.3f, 0.9f, 0.9f, 1.0f});
  frame.AddQuad({40, 1120, 120, 120}, {1.0f, 1.0f, 1.0f, 0.8f});  // bottom buttons
  frame.AddQuad({200, 1120, 120, 120}, {1.0f, 1.0f, 1.0f, 0.8f});
  frame.AddQuad({400, 1120, 120, 120}, {1.0f, 1.0f, 1.0f, 0.8f});
  frame.AddQuad({560, 1120, 120, 120}, {1.0f, 1.0f, 1.0f, 0.8f});
  frame.AddQuad({0, 1260, 720, 20}, {0.0f, 0.0f, 0.0f, 0.5f});
  frame.AddQuad({300, 950, 120, 120}, {0.9f, 0.2f, 0.6f, 0.7f});
  frame.AddText("128", {.fontSizePx = 72, .color = white, .rect = {240, 20, 240, 100}});
  frame.AddText("BEST 356",
                {.fontSizePx = 28, .color = white, .rect = {480, 110, 220, 40}, .alignX = engine::TextAlignX::Right});
  frame.AddText("42",
                {.fontSizePx = 40, .color = white, .rect = {110, 30, 100, 80}, .alignX = engine::TextAlignX::Left});
  frame.AddText("领取奖励!", {.fontSizePx = 48, .color = white, .rect = {160, 700, 400, 90}});
  frame.AddText("Gift in 02:15", {.fontSizePx = 32, .color = white, .rect = {130, 520, 460, 50}});
  frame.AddText("DAILY GIFT", {.fontSizePx = 44, .color = white, .rect = {130, 420, 460, 80}});
  frame.AddText("Tap to start", {.fontSizePx = 52, .color = white, .rect = {0, 860, 720, 80}});
  frame.AddText("Shop", {.fontSizePx = 26, .color = {0.1f, 0.1f, 0.1f, 1.0f}, .rect = {40, 1120, 120, 120}});
  frame.AddText("Rank", {.fontSizePx = 26, .color = {0.1f, 0.1f, 0.1f, 1.0f}, .rect = {200, 1120, 120, 120}});
  frame.AddText("v0.1.0",
                {.fontSizePx = 18, .color = white, .rect = {0, 1258, 710, 22}, .alignX = engine::TextAlignX::Right});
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

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::log::SetQuiet(true);

  const Clock::time_point startUp = Clock::now();
  std::string error;
  auto window = platform::SdlWindow::Create({.width = SIZE.x, .height = SIZE.y, .vsync = false}, error);
  if (window == nullptr) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  auto renderer = platform::Renderer::Create(error);
  auto glyphs = renderer ? platform::TtfGlyphSource::Create({}, error) : nullptr;
  auto ui = glyphs ? platform::UiRenderer::Create({}, std::move(glyphs), nullptr, error) : nullptr;
  if (ui == nullptr) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  const glm::ivec2 drawable = window->DrawableSize();
  engine::RenderFrame frame;
  BuildGameFrame(frame);
  const auto fullFrame = [&] {
    renderer->DrawScene(frame, drawable);
    ui->DrawUi(frame, drawable);
    window->Present();
    glFinish();
  };
  fullFrame();
  const double startUpMs = Milliseconds(startUp, Clock::now());

  if (argc > 1) {
    renderer->DrawScene(frame, drawable);
    ui->DrawUi(frame, drawable);
    platform::SaveScreenshot(argv[1], drawable);
    window->Present();
  }

  engine::RenderFrame empty;
  empty.camera.clearColor = frame.camera.clearColor;
  engine::RenderFrame sceneOnly = frame;
  sceneOnly.ui.clear();
  engine::RenderFrame uiOnly = frame;
  uiOnly.instances.clear();
  const auto drawAndFinish = [&](const engine::RenderFrame& what) {
    renderer->DrawScene(what, drawable);
    ui->DrawUi(what, drawable);
    window->Present();
    glFinish();
  };
  std::vector<Variant> variants;
  variants.push_back({"floor", [&] { drawAndFinish(empty); }, {}});
  variants.push_back({"frame", [&] { drawAndFinish(frame); }, {}});
  variants.push_back({"scene", [&] { drawAndFinish(sceneOnly); }, {}});
  variants.push_back({"ui", [&] { drawAndFinish(uiOnly); }, {}});
  TimeInRounds(variants);
  const double floorMs = Median(variants[0].times);
  const double frameMs = Median(variants[1].times);
  const double sceneMs = Median(variants[2].times);
  const double uiMs = Median(variants[3].times);
  const double ratio = frameMs / floorMs;
  drawAndFinish(frame);
  const platform::SceneStats scene = renderer->Stats();

  const Clock::time_point synthStart = Clock::now();
  const quintara::SoundClips clips = quintara::SynthesiseSoundClips();
  const double synthMs = Milliseconds(synthStart, Clock::now());

  std::printf("render_bench at %d x %d (median of %d frames each, GL finished each frame)\n", drawable.x, drawable.y,
              ROUNDS * FRAMES_PER_ROUND);
  std::printf("  floor (clear + present):           %.3f ms\n", floorMs);
  std::printf("  game frame (%zu meshes, %zu UI):    %.3f ms\n", frame.instances.size(), frame.ui.size(), frameMs);
  std::printf("    of which over the floor: 3D %.3f ms, UI %.3f ms\n", sceneMs - floorMs, uiMs - floorMs);
  std::printf("  ratio frame / floor:               %.2f (target <= %.1f) %s\n", ratio, MAX_RATIO,
              ratio <= MAX_RATIO ? "ok" : "OVER");
  std::printf("  meshes in view / culled:           %d / %d\n", scene.instances, scene.culled);
  std::printf("  draw calls: 3D %d (target <= %d) %s, UI %d\n", scene.drawCalls, MAX_SCENE_DRAWS,
              scene.drawCalls <= MAX_SCENE_DRAWS ? "ok" : "OVER", ui->Stats().drawCalls);
  std::printf("  start-up to first presented frame: %.1f ms (target <= %.0f) %s\n", startUpMs, MAX_START_UP_MS,
              startUpMs <= MAX_START_UP_MS ? "ok" : "OVER");
  std::printf("  sound clip synthesis:              %.1f ms for %.1f s of audio (target < 30)\n", synthMs,
              clips.background.Length() + clips.tick.Length() + clips.earnCoin.Length() + clips.rotateBridge.Length() +
                  clips.gameOver.Length() + clips.giftCollected.Length() + clips.buttonClick.Length());
  return 0;
}
