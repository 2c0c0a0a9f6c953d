// The character templates: a ball of its own colour with ornaments built from the renderer's meshes.
#include "game/scenes/character_catalogue.h"

#include <array>
#include <initializer_list>
#include <memory>

#include "engine/render/mesh_renderer.h"
#include "game/characters/character.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/main_scene_values.h"

namespace quintara::scene {
namespace {

using engine::Color;
using engine::Vec3;

// One ornament: a mesh placed on the ball, in ball radii, with its own colour.
struct Ornament {
  engine::MeshKind mesh;
  // Offset of the ornament's centre from the ball's centre; a length of 1 lies on the surface.
  Vec3 position;
  // The body sphere is 2 on this scale, its full width. Mint's box, 2.15 wide, is therefore
  // slightly wider than the ball and shows as a band around it.
  Vec3 size;
  // In degrees, relative to the character's root.
  Vec3 euler;
  Color color;
};

struct CharacterLook {
  const char* name;
  TextId shownName;
  bool isFree;
  Color color;
  Color emission;
  // The list only refers to its elements. They last as long as LOOKS because its own initializer
  // creates them; a CharacterLook assigned from a temporary would be left pointing at dead ones.
  std::initializer_list<Ornament> ornaments;
};

constexpr engine::MeshKind SPHERE = engine::MeshKind::Sphere;
constexpr engine::MeshKind BOX = engine::MeshKind::Box;
constexpr engine::MeshKind GEM = engine::MeshKind::Gem;
// WHITE and INK stay above LOOKS, which copies them: objects at this scope are initialized from
// top to bottom.
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color INK{0.08f, 0.08f, 0.12f, 1.0f};

// The first is the ball the game starts with. Each ball is light, dark or in the middle enough
// that the path can be shaded 3:1 around it in every kind of colour vision (path_palette.h).
const std::array<CharacterLook, 9> LOOKS{{
    {"Pearl", TextId::CHARACTER_PEARL, true, BALL_COLOR, {0.0f, 0.0f, 0.0f, 1.0f}, {}},
    {"Ember",
     TextId::CHARACTER_EMBER,
     false,
     {1.0f, 0.62f, 0.25f, 1.0f},
     {0.35f, 0.16f, 0.02f, 1.0f},
     {{GEM, {0, 1.05f, 0}, {0.55f, 0.8f, 0.55f}, {0, 0, 0}, {1.0f, 0.85f, 0.2f, 1.0f}}}},
    {"Mint",
     TextId::CHARACTER_MINT,
     false,
     {0.35f, 0.90f, 0.65f, 1.0f},
     {0.05f, 0.20f, 0.12f, 1.0f},
     {{BOX, {0, 0, 0}, {2.15f, 0.28f, 2.15f}, {0, 45, 0}, WHITE}}},
    {"Ocean",
     TextId::CHARACTER_OCEAN,
     false,
     {0.40f, 0.78f, 1.0f, 1.0f},
     {0.05f, 0.15f, 0.25f, 1.0f},
     {{SPHERE, {0.45f, 0.45f, 0.75f}, Vec3(0.4f), {0, 0, 0}, WHITE},
      {SPHERE, {-0.45f, 0.45f, 0.75f}, Vec3(0.4f), {0, 0, 0}, WHITE}}},
    {"Berry",
     TextId::CHARACTER_BERRY,
     false,
     {0.70f, 0.10f, 0.50f, 1.0f},
     {0.10f, 0.02f, 0.05f, 1.0f},
     {{BOX, {0.2f, 1.05f, 0}, {0.7f, 0.14f, 0.35f}, {0, 0, 30}, {0.3f, 0.8f, 0.3f, 1.0f}}}},
    {"Frost",
     TextId::CHARACTER_FROST,
     false,
     {0.75f, 0.92f, 1.0f, 1.0f},
     {0.15f, 0.25f, 0.35f, 1.0f},
     {{GEM, {1.0f, 0, 0}, Vec3(0.5f), {0, 0, 90}, WHITE},
      {GEM, {-1.0f, 0, 0}, Vec3(0.5f), {0, 0, 90}, WHITE},
      {GEM, {0, 0, 1.0f}, Vec3(0.5f), {90, 0, 0}, WHITE},
      {GEM, {0, 0, -1.0f}, Vec3(0.5f), {90, 0, 0}, WHITE}}},
    {"Sunny",
     TextId::CHARACTER_SUNNY,
     false,
     {1.0f, 0.85f, 0.15f, 1.0f},
     {0.30f, 0.22f, 0.0f, 1.0f},
     {{BOX, {0, 0, 0}, {2.6f, 0.08f, 2.6f}, {20, 0, 15}, {1.0f, 0.55f, 0.1f, 1.0f}}}},
    {"Shadow",
     TextId::CHARACTER_SHADOW,
     false,
     {0.16f, 0.16f, 0.22f, 1.0f},
     {0.04f, 0.0f, 0.10f, 1.0f},
     {{SPHERE, {0.35f, 0.35f, 0.85f}, Vec3(0.3f), {0, 0, 0}, {0.95f, 0.3f, 0.9f, 1.0f}},
      {SPHERE, {-0.35f, 0.35f, 0.85f}, Vec3(0.3f), {0, 0, 0}, {0.95f, 0.3f, 0.9f, 1.0f}}}},
    {"Ruby",
     TextId::CHARACTER_RUBY,
     false,
     {0.90f, 0.10f, 0.15f, 1.0f},
     {0.30f, 0.0f, 0.02f, 1.0f},
     {{GEM, {0, 1.0f, 0}, {0.35f, 0.5f, 0.35f}, {0, 0, 0}, {1.0f, 0.85f, 0.2f, 1.0f}},
      {GEM, {0.45f, 0.9f, 0}, {0.3f, 0.4f, 0.3f}, {0, 0, -25}, {1.0f, 0.85f, 0.2f, 1.0f}},
      {GEM, {-0.45f, 0.9f, 0}, {0.3f, 0.4f, 0.3f}, {0, 0, 25}, {1.0f, 0.85f, 0.2f, 1.0f}},
      {BOX, {0, 0.55f, 0}, {1.2f, 0.12f, 1.2f}, {0, 0, 0}, INK}}},
}};

// `size` is the full extent in world units, already multiplied by the radius. The material is
// shared, so one may be handed to several renderers.
engine::MeshRenderer& AddRenderer(engine::GameObject& o, engine::MeshKind mesh, const Vec3& size,
                                  engine::MaterialPtr material) {
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.size = size;
  renderer.SetSharedMaterial(std::move(material));
  return renderer;
}

}  // namespace

void AddCharacterCatalogue(engine::World& world, CharacterManager& manager) {
  const float radius = BALL_RADIUS;
  for (const CharacterLook& look : LOOKS) {
    engine::GameObject& root = world.CreateTemplate(look.name);
    const auto material = std::make_shared<engine::Material>(look.name, look.color, look.emission);
    // The root's renderer carries the material the ball of "Main" wears; a copy draws its body as
    // its first part instead, so that the character screen's lock tint, which colours the parts,
    // darkens the whole character.
    AddRenderer(root, SPHERE, Vec3(radius * 2.0f), material).SetEnabled(false);
    AddRenderer(world.CreateObject("Body", &root), SPHERE, Vec3(radius * 2.0f), material);
    auto& character = root.AddComponent<Character>();
    character.characterName = look.name;
    character.isFree = look.isFree;
    character.shownName = look.shownName;
    for (const Ornament& ornament : look.ornaments) {
      engine::GameObject& part = world.CreateObject("Ornament", &root);
      part.transform.SetLocalPosition(ornament.position * radius);
      part.transform.SetLocalEulerAngles(ornament.euler);
      AddRenderer(part, ornament.mesh, ornament.size * radius,
                  std::make_shared<engine::Material>("Ornament", ornament.color, ornament.color * 0.25f));
    }
    manager.characters.emplace_back(&root);
  }
}

}  // namespace quintara::scene
