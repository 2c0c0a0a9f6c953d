// The scene "Shop" driven by frames and pointer input as a player's finger would: swipes through
// the carousel, the buttons pressed on the screen, a character bought and chosen and then worn in
// "Main".
#include "game/scenes/shop_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/world_audio.h"
#include "engine/platform/world_platform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/world_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "game/characters/character.h"
#include "game/characters/character_manager.h"
#include "game/characters/character_scroller.h"
#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/player_controller.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/main_screens.h"
#include "game/scenes/reward_panel_object.h"
#include "game/scenes/scenes.h"
#include "game/scenes/shop_scene_values.h"
#include "game/services/ad_manager.h"
#include "game/texts/texts.h"
#include "game/ui/reward_ui_controller.h"
#include "game/ui/rewarded_video_request.h"
#include "game/ui/tip_box.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/pointer_steps.h"

namespace quintara::scene {
namespace {

using engine::Vec2;
using engine::testing::PointerSteps;

struct ShopSceneTest : ::testing::Test {
  PointerSteps pointer;
  platform::DesktopPlatform phone;     // outlives the world
  engine::SilentAudioBackend backend;  // and so does the audio
  engine::World world{engine::WorldDesc{.seed = 7, .fixedStep = 1.0f / 60.0f}};

  ShopSceneTest() {
    engine::log::SetQuiet(true);
    engine::SetPlatformServices(world, phone.Services());
    engine::SetAudioBackend(world, &backend);
    world.GetInput().AddSource(&pointer);
    world.SetUiInputHandler(engine::UiInput{});
    RegisterScenes(world);
  }
  ~ShopSceneTest() override {
    // This body runs before the members are destroyed, so the world lets go of the backend while
    // both are alive. Quiet logging is not tied to this world and has to be switched back for the
    // tests that follow.
    engine::SetAudioBackend(world, nullptr);
    engine::log::SetQuiet(false);
  }
  int Ticks() const {
    int n = 0;
    for (const engine::AudioPlayRecord& play : backend.Plays()) n += play.clipName == "tick" ? 1 : 0;
    return n;
  }

  void Open(const char* scene, int gems = 100) {
    engine::Store(world).SetInt(GemManager::GEMS, gems);
    world.LoadSceneNow(scene);
    world.Step();
  }
  CharacterScroller& Scroller() const { return *world.FindComponent<CharacterScroller>(); }
  const Character& Current() const { return *Scroller().CurrentCharacter()->GetComponent<Character>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  void Run() {
    while (!pointer.Empty()) world.Step();
  }
  // One character further along: 40 px a frame is a unit at 60 frames a second, and a space is 3.
  void SwipeToNext() {
    const Vec2 from{500.0f, 640.0f};
    pointer.Drag(from, {from - Vec2(40, 0), from - Vec2(80, 0), from - Vec2(120, 0)});
    Run();
    Frames(30);  // the snap
  }
  // A tap on the centre of a shown button, through the UI's hit test.
  void Press(const char* name) {
    engine::GameObject* button = world.Find(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->ActiveInHierarchy()) << name;
    // A button that spends takes a press once it has come in, as a player sees it first.
    if (const auto* b = button->GetComponent<engine::Button>(); b != nullptr && b->interactable) {
      for (int frame = 0; !b->TakesPresses() && frame < 120; ++frame) world.Step();
    }
    pointer.Drag(button->GetComponent<engine::RectTransform>()->ScreenRect().Centre(), {});
    Run();
  }
  // What the stand-in activity's rewarded videos come to; they are answered as the SDK answers.
  void Videos(platform::VideoSupply supply) {
    phone.activity.SupplyVideos(supply);
    phone.activity.AnswerThrough(&world.Messages());
  }
  int Gems() { return GemManager::Instance(world)->CollectedGems(); }
  int Sent(std::string_view event) const {
    int sent = 0;
    for (const platform::ActivityCall& call : phone.activity.Calls()) {
      sent += call.method == "userCustomEvent" && std::get<std::string>(call.args.at(0)) == event;
    }
    return sent;
  }
  // The offer of a video for gems, opened from a locked character that cannot be paid for.
  void OpenVideoPanel() {
    Open(SHOP, 0);
    SwipeToNext();
    Press(shop::button::LOCK);
  }
  bool Shown(const char* name) const {
    const engine::GameObject* o = world.Find(name);
    return o != nullptr && o->ActiveInHierarchy();
  }
};

TEST_F(ShopSceneTest, OpenedFirstItHoldsEverythingItNeeds) {
  Open(SHOP);
  const CharacterManager* catalogue = CharacterManager::Instance(world);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_NE(GemManager::Instance(world), nullptr);
  EXPECT_EQ(Scroller().Characters().size(), catalogue->characters.size());
  EXPECT_GE(Scroller().Characters().size(), 8u);
  // With no choice stored the carousel starts on a free character, which can be selected straight
  // away: hence no unlock or lock button and no price.
  EXPECT_TRUE(Current().isFree);
  EXPECT_EQ(Scroller().totalCoins->text, "100");
  EXPECT_TRUE(Shown(shop::button::SELECT));
  EXPECT_FALSE(Shown(shop::button::UNLOCK));
  EXPECT_FALSE(Shown(shop::button::LOCK));
  EXPECT_FALSE(Shown("PriceText"));
  EXPECT_FALSE(Shown("VideoPanel"));
}

TEST_F(ShopSceneTest, AStoredChoiceBeyondTheCatalogueShowsTheLastAndIsLoggedOnceAcrossScenes) {
  const engine::LogCapture log;
  engine::Store(world).SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 40);
  Open(SHOP);
  const int last = static_cast<int>(Scroller().Characters().size()) - 1;
  EXPECT_EQ(Current().characterSequenceNumber, last);
  Open(MAIN);  // the ball wears the last one too
  EXPECT_EQ(
      GameManager::Instance(world)->playerController->Object().GetComponent<engine::MeshRenderer>()->SharedMaterial(),
      CharacterManager::Instance(world)->characters.back()->GetComponent<engine::MeshRenderer>()->SharedMaterial());
  Open(SHOP);
  EXPECT_EQ(Current().characterSequenceNumber, last);
  // The number is limited where it is used and not written back, so the stored 40 outlives three
  // scene loads.
  EXPECT_EQ(engine::Store(world).GetInt(CharacterManager::CURRENT_CHARACTER_KEY, 0), 40);  // kept as stored
  int clamps = 0;
  for (const engine::LogCapture::Line& line : log.Lines())
    clamps += line.text.find("outside the catalogue") != std::string::npos;
  // Three scenes were opened with the bad number, the shop twice and Main once, yet the message
  // may appear a single time.
  EXPECT_EQ(clamps, 1);
}

TEST_F(ShopSceneTest, ASwipeBringsTheNextCharacterAndItsLockOffersGemsForAVideo) {
  Open(SHOP);
  SwipeToNext();
  EXPECT_EQ(Current().characterSequenceNumber, 1);
  EXPECT_EQ(Ticks(), 1);  // the snap's
  EXPECT_FALSE(Current().IsUnlocked());
  // The price is 200 and the purse holds 100, so the lock button is shown; with 200 gems the next
  // test finds the unlock button in its place.
  EXPECT_TRUE(Shown(shop::button::LOCK));
  EXPECT_EQ(Scroller().characterPriceText->text, "200");
  EXPECT_TRUE(Shown("PriceGem"));
  Press(shop::button::LOCK);
  EXPECT_TRUE(Shown("VideoPanel"));
  Press(shop::button::CLOSE);
  EXPECT_FALSE(Shown("VideoPanel"));
}

TEST_F(ShopSceneTest, ACharacterBoughtAndSelectedIsWornByTheBallOfMain) {
  Open(MAIN, 200);
  Press(button::CHARACTER);  // on the start menu
  // The press asks for the change of scene; one more frame is run before the shop is expected to
  // be the active one. The same holds for the way back after SELECT.
  Frames(1);
  ASSERT_EQ(world.ActiveSceneName(), SHOP);
  std::vector<CharacterManager*> catalogues;
  world.FindComponents(catalogues);
  EXPECT_EQ(catalogues.size(), 1u);  // the copy the shop brought has removed itself
  SwipeToNext();
  Press(shop::button::UNLOCK);
  // Exactly the price was in the purse: 200 - 200 leaves 0, so having just enough must be enough.
  EXPECT_EQ(GemManager::Instance(world)->CollectedGems(), 0);
  const std::string key = Current().characterName;
  // A bought character is stored as 1 under its own name, apart from the key that holds the chosen
  // number, which is written by SELECT.
  EXPECT_EQ(engine::Store(world).GetInt(key, 0), 1);
  Press(shop::button::SELECT);
  Frames(1);
  ASSERT_EQ(world.ActiveSceneName(), MAIN);
  EXPECT_EQ(engine::Store(world).GetInt(CharacterManager::CURRENT_CHARACTER_KEY, 0), 1);
  const auto* ball = GameManager::Instance(world)->playerController->Object().GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(ball->SharedMaterial(), CharacterManager::Instance(world)->GetCurrentCharacterMaterial());
  EXPECT_EQ(ball->SharedMaterial()->Name(), CharacterManager::Instance(world)->characters[1]->Name());
}

TEST_F(ShopSceneTest, ASwipeThatBeginsOnTheUIDoesNotTurnTheCarouselBehind) {
  OpenVideoPanel();
  const engine::GameObject* current = Scroller().CurrentCharacter();
  const Vec2 onCard{200.0f, 640.0f};  // on the video offer's card
  // As long as the drag of SwipeToNext but to the right: from character 1 it would bring back
  // character 0 if the carousel took it.
  pointer.Drag(onCard, {onCard + Vec2(40, 0), onCard + Vec2(80, 0), onCard + Vec2(120, 0)});
  Run();
  Frames(30);
  EXPECT_EQ(Scroller().CurrentCharacter(), current);
  // The exact 0 also rules out a small shift that the snap left behind.
  EXPECT_EQ(current->transform.Position().x, 0.0f);
  Press(shop::button::CLOSE);
  SwipeToNext();  // off the UI it swipes as ever
  EXPECT_EQ(Current().characterSequenceNumber, 2);
}

TEST_F(ShopSceneTest, AFinishedVideoPaysExactlyOneHundredGemsThroughTheRewardPanel) {
  OpenVideoPanel();
  Videos(platform::VideoSupply::Available);
  int credited = 0;
  const engine::Connection counting =
      RewardUIController::RewardCredited(world).Add([&](int gems) { credited += gems; });
  Press(shop::button::WATCH_VIDEO);
  EXPECT_EQ(Sent(AdManager::SELECT_BALL_ADS), 1);
  Frames(1);  // the answer
  EXPECT_FALSE(Shown("VideoPanel"));
  EXPECT_TRUE(Shown(REWARD_PANEL));
  Frames(600);
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(credited, 100);
  EXPECT_FALSE(Shown(REWARD_PANEL));
  EXPECT_TRUE(Shown(shop::button::LOCK));  // 100 gems buy nothing yet
}

TEST_F(ShopSceneTest, ASecondTapWhileTheVideoPlaysAsksForNoOtherSoTheWatchedOneIsPaid) {
  OpenVideoPanel();
  Videos(platform::VideoSupply::Available);
  // Called directly, not through Press, since Press steps frames and the answer could arrive
  // between the two taps. Here both requests fall in one frame, with the first still unanswered.
  Scroller().WatchVideoReward();
  Scroller().WatchVideoReward();
  EXPECT_EQ(Sent(AdManager::SELECT_BALL_ADS), 1);
  Frames(600);
  EXPECT_EQ(Gems(), 100);
  Press(shop::button::LOCK);
  Press(shop::button::WATCH_VIDEO);  // answered: the next video can be asked for
  Frames(600);
  EXPECT_EQ(Gems(), 200);
}

TEST_F(ShopSceneTest, AFailedVideoPaysNothingAndNoVideoAtAllSaysSoInTheTipBox) {
  OpenVideoPanel();
  Videos(platform::VideoSupply::Fail);
  Press(shop::button::WATCH_VIDEO);
  Frames(60);
  EXPECT_EQ(Gems(), 0);
  EXPECT_FALSE(Shown("VideoPanel"));
  EXPECT_FALSE(Shown(REWARD_PANEL));

  Press(shop::button::LOCK);
  Videos(platform::VideoSupply::None);
  Press(shop::button::WATCH_VIDEO);
  TipBox& tip = *TipBox::Instance(world);
  EXPECT_TRUE(tip.Object().ActiveInHierarchy());
  EXPECT_EQ(tip.msgText->text, Localized(world, TextId::NO_ADS));
  EXPECT_TRUE(Shown("VideoPanel"));  // the offer stays open
  Frames(20);
  EXPECT_EQ(tip.rectTrans->anchoredPosition, RewardedVideoRequest::NO_ADS_TO);
  EXPECT_FALSE(tip.Object().ActiveInHierarchy());
  EXPECT_EQ(Sent(AdManager::SELECT_BALL_ADS), 1);  // the failed one only
}

TEST_F(ShopSceneTest, EachCharacterShowsItsNameAndTheOneInUseReadsSelected) {
  Open(SHOP, 200);
  const engine::Text& name = *Scroller().characterNameText;
  const engine::Text& select = *Scroller().selectLabel;
  EXPECT_EQ(name.text, "PEARL");
  EXPECT_EQ(select.text, "SELECTED");
  SwipeToNext();
  EXPECT_EQ(name.text, "EMBER");
  Press(shop::button::UNLOCK);
  Frames(1);
  EXPECT_EQ(select.text, "SELECT") << "bought, not in use";
  SetLanguage(world, Language::Chinese);
  Frames(1);
  EXPECT_EQ(name.text, Localized(world, TextId::CHARACTER_EMBER));
  EXPECT_EQ(select.text, Localized(world, TextId::SELECT));
  SetLanguage(world, Language::English);
}

// Leaving the screen: its close button and the back key go back to the game, the choice left as it
// was; the back key closes an open panel first.
TEST_F(ShopSceneTest, TheCloseButtonAndTheBackKeyLeaveForTheGameWithTheChoiceAsItWas) {
  engine::ScriptedInput keys;
  world.GetInput().AddSource(&keys);
  const auto back = [&] {
    const uint64_t next = world.GetTime().frameCount + 1;
    keys.HoldKey(engine::Key::Escape, next, next);
    Frames(2);
  };
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the back key" : "the close button");
    OpenVideoPanel();
    EXPECT_FALSE(Shown(shop::button::BACK)) << "the open panel takes every tap";
    if (byKey) {
      back();
      EXPECT_FALSE(Shown("VideoPanel"));
      EXPECT_EQ(world.ActiveSceneName(), SHOP);
      back();
    } else {
      Press(shop::button::CLOSE);
      Press(shop::button::BACK);
    }
    Frames(1);
    EXPECT_EQ(world.ActiveSceneName(), MAIN);
    EXPECT_EQ(engine::Store(world).GetInt(CharacterManager::CURRENT_CHARACTER_KEY, 0), 0);
    EXPECT_TRUE(std::ranges::none_of(phone.activity.Calls(), [](const auto& c) { return c.method == "exit"; }));
  }
  world.GetInput().RemoveSource(&keys);
}

// A price out of reach reads so, and the lock says why as it opens the video offer. A locked
// character is drawn lit, whatever its own colours, so a dark one never sinks into the sky.
TEST_F(ShopSceneTest, ALockedCharacterStaysReadableAndItsPriceOutOfReachSaysWhy) {
  Open(SHOP, 199);
  SwipeToNext();
  EXPECT_EQ(Scroller().characterPriceText->color.r, look::SHORT_TEXT.r);
  EXPECT_EQ(Scroller().characterPriceText->color.g, look::SHORT_TEXT.g);
  Press(shop::button::LOCK);
  EXPECT_TRUE(Shown("VideoPanel"));
  const TipBox& tip = *TipBox::Instance(world);
  EXPECT_TRUE(tip.Object().ActiveInHierarchy());
  EXPECT_EQ(tip.msgText->text, Localized(world, TextId::GEMS_SHORT));

  const auto luminance = [](const engine::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  for (const engine::ObjectRef& copy : Scroller().Characters()) {
    const bool locked = !copy->GetComponent<Character>()->IsUnlocked();
    auto* body = copy->transform.Child(0)->GetComponent<engine::MeshRenderer>();
    const engine::Color glow = body->OwnMaterial().GetColor(engine::Material::EMISSION_COLOR);
    if (locked) {
      EXPECT_GT(luminance(glow), 2.0f * luminance(SKY_COLOR)) << copy->Name();
    }
  }
  Open(SHOP, 200);
  SwipeToNext();
  EXPECT_EQ(Scroller().characterPriceText->color.r, look::TEXT.r);
}

TEST_F(ShopSceneTest, APurchaseIsCelebratedWithTheGiftSoundAndABurst) {
  Open(SHOP, 200);
  SwipeToNext();
  EXPECT_FALSE(Shown("PurchaseBurst"));
  const auto gifts = [&] {
    return std::ranges::count_if(backend.Plays(), [](const auto& p) { return p.clipName == "giftCollected"; });
  };
  Press(shop::button::UNLOCK);
  EXPECT_EQ(gifts(), 1);
  EXPECT_TRUE(Shown("PurchaseBurst"));
  // The copy now shows its own colours and glow, as designed.
  engine::GameObject& copy = *Scroller().CurrentCharacter();
  const auto& design =
      *CharacterManager::Instance(world)->characters[1]->transform.Child(0)->GetComponent<engine::MeshRenderer>();
  auto& shown = *copy.transform.Child(0)->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(shown.OwnMaterial().GetColor(), design.SharedMaterial()->GetColor());
  EXPECT_EQ(shown.OwnMaterial().GetColor(engine::Material::EMISSION_COLOR),
            design.SharedMaterial()->GetColor(engine::Material::EMISSION_COLOR));
}

TEST_F(ShopSceneTest, AVideoAnsweredAfterTheScreenHasGoneStillPaysItsGems) {
  OpenVideoPanel();
  Videos(platform::VideoSupply::Available);
  Scroller().WatchVideoReward();
  // Called directly and followed at once by the load, so no frame runs in which the answer could
  // reach the shop. The carousel that asked is gone by then, and the payment must not depend on it
  // or on its reward panel.
  world.LoadSceneNow(MAIN);  // the player left before the answer came
  Frames(2);
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(world.ActiveSceneName(), MAIN);
}

}  // namespace
}  // namespace quintara::scene
