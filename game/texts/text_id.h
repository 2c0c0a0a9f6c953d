// Every text a player reads, by name; each language's table holds one text for each, in this order.
// A new text is a new name here and a line in each table (english_texts.cpp, chinese_texts.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace quintara {

enum class TextId : uint16_t {
  // [SECTION] the start menu and the header
  GAME_NAME,
  TAGLINE,
  CHOOSE_MODE,
  MODE_SIMPLE,
  MODE_NORMAL,
  MODE_ENDLESS,
  BEST,
  DAILY_REWARD_DUE,  // the daily reward button once the reward is due
  GIFT_READY,        // the gift button once its gift can be claimed
  GIFTS_CLAIMED,     // the gift button once the whole series is claimed
  DAILY_REWARD_IN,   // the tip of a tap on the daily reward before it is due: {:02} minutes, {:02} seconds
  // [SECTION] a run and its end
  CONTINUE_TITLE,
  WATCH_VIDEO,
  NO_THANKS,
  TAP_TO_CONTINUE,
  GAME_OVER,
  PLAY_AGAIN,
  SCORE,  // the game-over card's figures
  GEMS,
  NEW_BEST,          // the game-over card's ribbon
  GET_READY,         // under the count-in
  GEMS_SHORT_VIDEO,  // the tip of a tap on a continue the gems do not cover
  // [SECTION] panels and notices
  ENDLESS_TITLE,
  ENDLESS_OFFER,
  UNLOCK,
  REWARD_TITLE,
  NO_ADS,  // the tip when no rewarded video can be shown
  // [SECTION] the character screen
  CHARACTERS_TITLE,
  SWIPE_HINT,
  SELECT,
  SELECTED,  // the select button of the character in use
  GET_GEMS,
  GEMS_SHORT,  // the tip of a tap on a character the gems do not cover
  // The characters' names.
  CHARACTER_PEARL,
  CHARACTER_EMBER,
  CHARACTER_MINT,
  CHARACTER_OCEAN,
  CHARACTER_BERRY,
  CHARACTER_FROST,
  CHARACTER_SUNNY,
  CHARACTER_SHADOW,
  CHARACTER_RUBY,
  FREE_GEMS_TITLE,
  FREE_GEMS_OFFER,
  // [SECTION] the pause screen and the cross-promotion popup
  PAUSED,
  TAP_TO_RESUME,
  PLAY,
  // [SECTION] the settings panel
  SETTINGS_TITLE,
  SETTING_SOUND,
  SETTING_MUSIC,
  SETTING_VIBRATION,
  SETTING_LANGUAGE,
  SETTING_COLOUR_VISION,
  SETTING_REDUCED_MOTION,
  SETTING_LARGER_TEXT,
  SETTING_MUSIC_VOLUME,
  SETTING_EFFECTS_VOLUME,
  ON,
  OFF,
  LANGUAGE_ENGLISH,
  LANGUAGE_CHINESE,
  VISION_TYPICAL,
  VISION_DEUTERANOPIA,
  VISION_PROTANOPIA,
  VISION_TRITANOPIA,
  // [SECTION] the SDK's test panel
  SDK_GIFT_EXCHANGE,
  SDK_SHOW_INTERS,
  SDK_SHOW_SPLASH,
  SDK_SHOW_VIDEO,
  SDK_SHOW_BANNER,
  SDK_HIDE_BANNER,
  SDK_RATE,
  SDK_SHOW_ELECT,
  SDK_OTHER_LANGUAGE,  // the language toggle: names the language the next press switches to

  COUNT  // not a text
};

inline constexpr size_t TEXT_COUNT = static_cast<size_t>(TextId::COUNT);

}  // namespace quintara
