// The bot with the gems for a character: from the start menu to the character screen, a swipe to
// the next locked character, unlock, select, and back to a run in "Main" wearing it.
#include "game/autoplay/autoplay_shopper.h"

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/store/world_store.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/characters/character.h"
#include "game/characters/character_manager.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {

struct AutoplayShopperTest : testing::MainScene {
  CharacterManager& Catalogue() { return *CharacterManager::Instance(world); }
  std::string Key(int index) {
    return CharacterKey(Catalogue().characters[static_cast<size_t>(index)]->GetComponent<Character>()->characterName);
  }
  void Prepare(int gems, int chosen, const std::vector<int>& bought) {
    GemManager::Instance(world)->AddGems(gems - GemManager::Instance(world)->CollectedGems());
    engine::KeyValueStore& store = engine::Store(world);
    store.SetInt(CharacterManager::CURRENT_CHARACTER_KEY, chosen);
    for (const int i : bought) store.SetInt(Key(i), 1);
  }
  // Until the bot's first run has started (it shops before it, if it does).
  bool PlayUntilARun(AutoplayBot& bot) {
    world.GetInput().AddSource(&bot);
    const bool started = StepUntil([&] { return bot.RunsStarted() > 0; }, 60 * 30);
    world.GetInput().RemoveSource(&bot);
    return started;
  }
};

TEST_F(AutoplayShopperTest, WithTheGemsTheBotBuysTheNextLockedCharacterAndPlaysInIt) {
  struct Case {
    int chosen;
    std::vector<int> bought;
    int buys;  // the next locked one after the chosen one, round the catalogue
  };
  const int last = 8;
  for (const Case& c : {Case{0, {}, 1}, Case{2, {2, 3}, 4}, Case{last, {last}, 1}}) {
    SCOPED_TRACE(c.chosen);
    world.LoadSceneNow("Main");
    world.Step();
    ASSERT_EQ(static_cast<int>(Catalogue().characters.size()), last + 1);
    engine::Store(world).DeleteAll();
    Prepare(250, c.chosen, c.bought);
    const int owned = Catalogue().OwnedCount();
    AutoplayBot bot(world, AutoplayDesc{.claimRewards = false});  // gems only from the price and the run
    ASSERT_TRUE(PlayUntilARun(bot));
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    EXPECT_EQ(engine::Store(world).GetInt(Key(c.buys), 0), 1);
    EXPECT_EQ(Catalogue().CurrentCharacterIndex(), c.buys);
    EXPECT_EQ(Catalogue().OwnedCount(), owned + 1);
    EXPECT_LE(GemManager::Instance(world)->CollectedGems(), 50 + 10);  // the price, and a few gems of the run
    EXPECT_EQ(Ball().Object().GetComponent<engine::MeshRenderer>()->SharedMaterial(),
              Catalogue().GetCurrentCharacterMaterial());
  }
}

TEST_F(AutoplayShopperTest, TheBotDoesNotShopWhenToldNotToOrWithoutThePrice) {
  struct Case {
    const char* what;
    int gems;
    bool shop;
  };
  for (const Case& c : {Case{"told not to", 500, false}, Case{"one gem short", 199, true}}) {
    SCOPED_TRACE(c.what);
    world.LoadSceneNow("Main");
    world.Step();
    Prepare(c.gems, 0, {});
    const int loads = world.SceneLoadCount();
    AutoplayBot bot(world, AutoplayDesc{.shop = c.shop});
    ASSERT_TRUE(PlayUntilARun(bot));
    EXPECT_EQ(world.SceneLoadCount(), loads);
    EXPECT_EQ(Catalogue().OwnedCount(), 1);
  }
}

}  // namespace
}  // namespace quintara
