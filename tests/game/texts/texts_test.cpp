// The two tables, the choice of language and the labels that follow it.
#include "game/texts/texts.h"

#include <gtest/gtest.h>

#include "game/texts/text_table.h"
#include "game/ui/caption.h"
#include "tests/game/ui/main_screens_fixture.h"
#include "tests/support/chinese_text.h"

namespace quintara {
namespace {

// The expected words are written out here and not read from the table, so an accidental edit of
// one of these entries in the table fails the test.
TEST(TextTables, TheGamesOwnChineseTextsStandInTheChineseTableAsTheyAreAndNoEnglishTextHasChinese) {
  const std::pair<TextId, std::string_view> OWN[] = {
      {TextId::DAILY_REWARD_DUE, "领取奖励!"},
      {TextId::GIFT_READY, "点击领取"},
      {TextId::GIFTS_CLAIMED, "已领完"},
      {TextId::NO_ADS, "暂无广告"},
      {TextId::SDK_GIFT_EXCHANGE, "礼包兑换"},
      {TextId::SDK_SHOW_INTERS, "插屏"},
      {TextId::SDK_SHOW_SPLASH, "开屏"},
      {TextId::SDK_SHOW_VIDEO, "视频"},
      {TextId::SDK_SHOW_BANNER, "展示横幅"},
      {TextId::SDK_HIDE_BANNER, "隐藏横幅"},
      {TextId::SDK_RATE, "评价"},
      {TextId::SDK_SHOW_ELECT, "展示互推"},
  };
  for (const auto& [id, text] : OWN) EXPECT_EQ(TextIn(Language::Chinese, id), text);
  // This direction covers the whole English table, not just the twelve ids above.
  for (const TextEntry& entry : EnglishTexts()) EXPECT_FALSE(testing::HasChinese(entry.text)) << entry.text;
}

// The list is walked in order and entries in other languages are skipped: with "de",
// "en_GB.UTF-8", "zh_CN" the first is passed over and the second decides, so the Chinese one is
// never reached. Case does not matter, as "ZH" shows. An empty list, or one without a match, ends
// in English.
TEST(Language, FollowsTheFirstPreferredLanguageTheGameSpeaksByItsLanguagePartAlone) {
  const struct {
    std::vector<std::string> preferred;
    Language chosen;
  } CASES[] = {
      {{}, Language::English},
      {{"zh_CN"}, Language::Chinese},
      {{"zh-Hant-TW"}, Language::Chinese},  // the one Chinese the game has
      {{"fr_FR", "ZH", "en"}, Language::Chinese},
      {{"de", "en_GB.UTF-8", "zh_CN"}, Language::English},
      {{"C", "POSIX", "ja_JP"}, Language::English},
      {{"zhx", "english"}, Language::English},  // not the codes, only their look
  };
  for (const auto& c : CASES)
    EXPECT_EQ(LanguageFromPreferred(c.preferred), c.chosen) << ::testing::PrintToString(c.preferred);
  EXPECT_EQ(LanguageFromCode("zh"), Language::Chinese);
  // An unknown code gives no value instead of English; the fallback to English belongs to
  // LanguageFromPreferred. "cn" is a country code, not a language code.
  EXPECT_EQ(LanguageFromCode("cn"), std::nullopt);
}

using testing::MainScreens;

TEST_F(MainScreens, LabelsFollowAChangeOfLanguageThoseHiddenMeanwhileOnceTheyAreShown) {
  // Both references are taken before the change of language, so the checks below see the same two
  // labels updated in place.
  const engine::Text& tagline = *Find("Tagline")->GetComponent<engine::Text>();
  const engine::Text& gameOver = *Find("Title", UI().menuButtons.Get())->GetComponent<engine::Text>();
  EXPECT_EQ(tagline.text, "TAP TO SWING THE BRIDGES");
  int raised = 0;
  const engine::Connection counting = LanguageChanged(world).Add([&](Language) { ++raised; });
  SetLanguage(world, Language::Chinese);
  SetLanguage(world, Language::Chinese);
  EXPECT_EQ(raised, 1) << "only a change is raised";
  EXPECT_EQ(tagline.text, "点击旋转桥梁");
  // The menu was hidden throughout the change, so its title is only checked after ShowGameOverUI
  // has brought it up.
  EXPECT_FALSE(Shown(UI().menuButtons));
  UI().ShowGameOverUI();
  EXPECT_EQ(gameOver.text, "游戏结束");
}

}  // namespace
}  // namespace quintara
