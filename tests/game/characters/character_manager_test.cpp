// The catalogue: lock flags keyed by the upper-case name, the price, the chosen index, the checks
// on the catalogue, and the ball of "Main" in the chosen look.
#include "game/characters/character_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/mesh_renderer.h"
#include "engine/store/world_store.h"
#include "game/characters/character.h"
#include "game/core/gem_manager.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {

// Builds a catalogue from templates made in code, then checks what buying, choosing and refusing
// characters does to the gems and the stored keys. Templates go to the manager, while lock state
// is read from instantiated copies, which look it up in the store under their upper-case name;
// copies of one character therefore share one flag. The last test uses the game's own "Main" scene
// instead, to see the chosen material reach the ball.
class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() {
    engine::log::SetQuiet(true);
    gems = &world.CreateObject("GemManager").AddComponent<GemManager>();
  }
  // The quiet setting belongs to the log, not to this world, so it would carry over into later
  // tests if it were not put back.
  ~CatalogueTest() override { engine::log::SetQuiet(false); }

  engine::GameObject& Template(const char* name, bool isFree) {
    engine::GameObject& t = world.CreateTemplate(name);
    auto& renderer = t.AddComponent<engine::MeshRenderer>();
    // The material's colour is the one a copy is later expected to report as its own.
    renderer.SetSharedMaterial(std::make_shared<engine::Material>(name, engine::Color(0.2f, 0.4f, 0.6f, 1.0f)));
    auto& character = t.AddComponent<Character>();
    character.characterName = name;
    character.isFree = isFree;
    return t;
  }
  // As a scene makes it: its values are set before it sees them.
  CharacterManager& Manager(std::initializer_list<engine::GameObject*> templates) {
    // The scope lasts until the return, when the list is already filled. Without it the manager
    // could wake with an empty list and check nothing.
    const engine::World::CreationScope scope(world);
    engine::GameObject& o = world.CreateObject("CharacterManager");
    auto& manager = o.AddComponent<CharacterManager>();
    for (engine::GameObject* t : templates) manager.characters.emplace_back(t);
    return manager;
  }
  // A display copy, as the carousel makes them.
  Character& Copy(const engine::GameObject& t) { return *world.Instantiate(t).GetComponent<Character>(); }

  engine::World world{engine::WorldDesc{.fixedStep = 1.0f / 60.0f}};
  // Owned by the world through its object; this is only a shortcut for the tests.
  GemManager* gems = nullptr;
};

TEST_F(CatalogueTest, AFreshInstallHasTheFirstChosenAndOnlyTheFreeOnesUnlocked) {
  engine::GameObject& free = Template("Pearl", true);
  engine::GameObject& paid = Template("Ember", false);
  CharacterManager& manager = Manager({&free, &paid});
  EXPECT_EQ(manager.CurrentCharacterIndex(), 0);
  EXPECT_TRUE(Copy(free).IsUnlocked());
  Character& ember = Copy(paid);
  EXPECT_FALSE(ember.IsUnlocked());
  // The copy's name is turned to upper case, and that form is the key of its flag in the store.
  EXPECT_EQ(ember.characterName, "EMBER");
  EXPECT_EQ(ember.color, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  engine::Store(world).SetInt("EMBER", 2);
  EXPECT_FALSE(ember.IsUnlocked()) << "only 1 means bought";
}

TEST_F(CatalogueTest, UnlockingCostsThePriceOnceAndNeedsAllOfIt) {
  engine::GameObject& paid = Template("Ember", false);
  engine::GameObject& free = Template("Pearl", true);
  Manager({&free, &paid});
  Character& ember = Copy(paid);
  world.Step();
  // Removes all but 199 of whatever the manager started with, one short of the price of 200.
  gems->RemoveGems(gems->CollectedGems() - 199);
  EXPECT_FALSE(ember.Unlock());
  EXPECT_EQ(gems->CollectedGems(), 199);
  // A refused purchase leaves no trace: the gems stay and no key is written.
  EXPECT_FALSE(engine::Store(world).HasKey("EMBER"));
  gems->AddGems(1);
  EXPECT_TRUE(ember.Unlock());
  EXPECT_EQ(gems->CollectedGems(), 0);
  EXPECT_TRUE(ember.IsUnlocked());
  // With gems to spare, unlocking a bought or a free character again succeeds without charging, so
  // all 500 remain.
  gems->AddGems(500);
  EXPECT_TRUE(ember.Unlock()) << "already bought";
  EXPECT_TRUE(Copy(free).Unlock()) << "free";
  EXPECT_EQ(gems->CollectedGems(), 500);
}

TEST_F(CatalogueTest, NamesDifferingOnlyInCaseShareOneFlag) {
  engine::GameObject& a = Template("Frost", false);
  engine::GameObject& b = Template("FROST", false);
  Manager({&a, &b});
  world.Step();
  gems->AddGems(200);
  // The purchase is stored under "FROST", the key both names come to, so the second character is
  // unlocked as well.
  EXPECT_TRUE(Copy(a).Unlock());
  EXPECT_TRUE(Copy(b).IsUnlocked());
}

TEST_F(CatalogueTest, EntriesThatCannotBeCharactersOrWouldOverwriteTheGamesOwnKeysAreLeftOut) {
  engine::GameObject& good = Template("Pearl", true);
  // Upper-cased, this name and "Current_Ball" would land on keys the game itself uses, so a
  // purchase could overwrite the gem count or the chosen ball.
  engine::GameObject& gemsNamed = Template("gems", false);
  engine::GameObject& ball = Template("Current_Ball", false);
  engine::GameObject& bare = world.CreateTemplate("no character");
  // Capturing starts before the manager is made, as the entries are checked while it is set up.
  engine::LogCapture log;
  CharacterManager& manager = Manager({&good, &gemsNamed, nullptr, &bare, &ball});
  ASSERT_EQ(manager.characters.size(), 1u);
  EXPECT_EQ(manager.characters[0].Get(), &good);
  // One line for each entry left out: two reserved names, the null and the template without a
  // Character.
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(CatalogueTest, TheChosenIndexIsStoredAsGivenAndClampedForTheMaterial) {
  engine::GameObject& a = Template("Pearl", true);
  engine::GameObject& b = Template("Ember", false);
  CharacterManager& manager = Manager({&a, &b});
  manager.SetCurrentCharacterIndex(1);
  EXPECT_FALSE(engine::Store(world).IsDirty()) << "written to disk at once";
  EXPECT_EQ(manager.GetCurrentCharacterMaterial(), b.GetComponent<engine::MeshRenderer>()->SharedMaterial());
  // Past the end of a list of two: 7 is kept as the index, but the material comes from the last
  // entry, 1. Likewise -2 falls back to entry 0.
  manager.SetCurrentCharacterIndex(7);
  EXPECT_EQ(manager.CurrentCharacterIndex(), 7);
  EXPECT_EQ(manager.GetCurrentCharacterMaterial(), b.GetComponent<engine::MeshRenderer>()->SharedMaterial());
  manager.SetCurrentCharacterIndex(-2);
  EXPECT_EQ(manager.GetCurrentCharacterMaterial(), a.GetComponent<engine::MeshRenderer>()->SharedMaterial());
}

using MainCharacters = testing::MainScene;

TEST_F(MainCharacters, TheBallWearsTheChosenCharacterFromTheNextStartOn) {
  CharacterManager& manager = *CharacterManager::Instance(world);
  // Also makes sure that index 3, chosen below, exists.
  ASSERT_GE(manager.characters.size(), 8u);
  EXPECT_TRUE(manager.characters[0].Get()->GetComponent<Character>()->isFree);
  const auto& ballRenderer = *Ball().Object().GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(ballRenderer.SharedMaterial(), manager.GetCurrentCharacterMaterial());
  manager.SetCurrentCharacterIndex(3);
  // Frames alone must not change the ball; the new choice waits for the next load.
  Frames(2);
  EXPECT_NE(Ball().Object().GetComponent<engine::MeshRenderer>()->SharedMaterial(),
            manager.GetCurrentCharacterMaterial())
      << "a running scene keeps its ball";
  world.LoadSceneNow("Main");
  world.Step();
  EXPECT_EQ(CharacterManager::Instance(world), &manager) << "one manager across loads";
  // The ball is looked up afresh, since the load replaced the scene the earlier one belonged to.
  // The manager outlives the load, so its reference still holds.
  EXPECT_EQ(Ball().Object().GetComponent<engine::MeshRenderer>()->SharedMaterial(),
            manager.characters[3].Get()->GetComponent<engine::MeshRenderer>()->SharedMaterial());
}

}  // namespace
}  // namespace quintara
