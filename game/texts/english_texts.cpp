// The English table: every text a player reads, in English.
#include "game/texts/text_table.h"

namespace quintara {
namespace {

// Rows pair an id with its text and follow the same order as the Chinese table, so a new TextId
// needs a row at the same place in both. DAILY_REWARD_IN is a format string: its two fields are
// zero-padded to two digits, so 5 and 7 read "NEXT REWARD IN 05:07", and both languages must keep
// the same fields in the same order. The 100 in FREE_GEMS_OFFER is plain text in both tables and
// follows no change of the amount granted. SDK_OTHER_LANGUAGE names the language this table is not
// in.
constexpr TextTable ENGLISH = {{
    // [SECTION] the start menu and the header
    {TextId::GAME_NAME, "QUINTARA"},
    {TextId::TAGLINE, "TAP TO SWING THE BRIDGES"},
    {TextId::CHOOSE_MODE, "CHOOSE A MODE"},
    {TextId::MODE_SIMPLE, "SIMPLE"},
    {TextId::MODE_NORMAL, "NORMAL"},
    {TextId::MODE_ENDLESS, "ENDLESS"},
    {TextId::BEST, "BEST"},
    {TextId::DAILY_REWARD_DUE, "CLAIM REWARD!"},
    {TextId::GIFT_READY, "TAP TO CLAIM"},
    {TextId::GIFTS_CLAIMED, "ALL CLAIMED"},
    {TextId::DAILY_REWARD_IN, "NEXT REWARD IN {:02}:{:02}"},
    // [SECTION] a run and its end
    {TextId::CONTINUE_TITLE, "CONTINUE?"},
    {TextId::WATCH_VIDEO, "WATCH VIDEO"},
    {TextId::NO_THANKS, "NO THANKS"},
    {TextId::TAP_TO_CONTINUE, "TAP TO CONTINUE"},
    {TextId::GAME_OVER, "GAME OVER"},
    {TextId::PLAY_AGAIN, "PLAY AGAIN"},
    {TextId::SCORE, "SCORE"},
    {TextId::GEMS, "GEMS"},
    {TextId::NEW_BEST, "NEW BEST!"},
    {TextId::GET_READY, "GET READY"},
    {TextId::GEMS_SHORT_VIDEO, "TOO FEW GEMS · WATCH VIDEO"},
    // [SECTION] panels and notices
    {TextId::ENDLESS_TITLE, "ENDLESS MODE"},
    {TextId::ENDLESS_OFFER, "WATCH A VIDEO TO UNLOCK"},
    {TextId::UNLOCK, "UNLOCK"},
    {TextId::REWARD_TITLE, "REWARD"},
    {TextId::NO_ADS, "NO VIDEO NOW"},
    // [SECTION] the character screen
    {TextId::CHARACTERS_TITLE, "CHARACTERS"},
    {TextId::SWIPE_HINT, "SWIPE TO BROWSE"},
    {TextId::SELECT, "SELECT"},
    {TextId::SELECTED, "SELECTED"},
    {TextId::GET_GEMS, "GET GEMS"},
    {TextId::GEMS_SHORT, "NOT ENOUGH GEMS"},
    {TextId::CHARACTER_PEARL, "PEARL"},
    {TextId::CHARACTER_EMBER, "EMBER"},
    {TextId::CHARACTER_MINT, "MINT"},
    {TextId::CHARACTER_OCEAN, "OCEAN"},
    {TextId::CHARACTER_BERRY, "BERRY"},
    {TextId::CHARACTER_FROST, "FROST"},
    {TextId::CHARACTER_SUNNY, "SUNNY"},
    {TextId::CHARACTER_SHADOW, "SHADOW"},
    {TextId::CHARACTER_RUBY, "RUBY"},
    {TextId::FREE_GEMS_TITLE, "FREE GEMS"},
    {TextId::FREE_GEMS_OFFER, "100 GEMS FOR A VIDEO"},
    // [SECTION] the pause screen and the cross-promotion popup
    {TextId::PAUSED, "PAUSED"},
    {TextId::TAP_TO_RESUME, "Tap to resume"},
    {TextId::PLAY, "PLAY"},
    // [SECTION] the settings panel
    {TextId::SETTINGS_TITLE, "SETTINGS"},
    {TextId::SETTING_SOUND, "SOUND"},
    {TextId::SETTING_MUSIC, "MUSIC"},
    {TextId::SETTING_VIBRATION, "VIBRATION"},
    {TextId::SETTING_LANGUAGE, "LANGUAGE"},
    {TextId::SETTING_COLOUR_VISION, "COLOUR VISION"},
    {TextId::SETTING_REDUCED_MOTION, "REDUCED MOTION"},
    {TextId::SETTING_LARGER_TEXT, "LARGER TEXT"},
    {TextId::SETTING_MUSIC_VOLUME, "MUSIC VOLUME"},
    {TextId::SETTING_EFFECTS_VOLUME, "EFFECTS VOLUME"},
    {TextId::ON, "ON"},
    {TextId::OFF, "OFF"},
    {TextId::LANGUAGE_ENGLISH, "ENGLISH"},
    {TextId::LANGUAGE_CHINESE, "CHINESE"},
    {TextId::VISION_TYPICAL, "STANDARD"},
    {TextId::VISION_DEUTERANOPIA, "DEUTERANOPIA"},
    {TextId::VISION_PROTANOPIA, "PROTANOPIA"},
    {TextId::VISION_TRITANOPIA, "TRITANOPIA"},
    // [SECTION] the SDK's test panel
    {TextId::SDK_GIFT_EXCHANGE, "GIFT EXCHANGE"},
    {TextId::SDK_SHOW_INTERS, "SHOW INTERS"},
    {TextId::SDK_SHOW_SPLASH, "SHOW SPLASH"},
    {TextId::SDK_SHOW_VIDEO, "SHOW VIDEO"},
    {TextId::SDK_SHOW_BANNER, "SHOW BANNER"},
    {TextId::SDK_HIDE_BANNER, "HIDE BANNER"},
    {TextId::SDK_RATE, "RATE APP"},
    {TextId::SDK_SHOW_ELECT, "SHOW ELECT"},
    {TextId::SDK_OTHER_LANGUAGE, "Chinese"},
}};
// Evaluated while compiling, which is why the table has to be constexpr: a table that fails the
// check stops the build instead of reaching a player. Wording is outside its reach, so a
// translation that no longer matches its counterpart has to be noticed by reading both tables.
static_assert(IsComplete(ENGLISH), "every text has its English, in the order of TextId");

}  // namespace

// The table has internal linkage, so other source files reach it through this function. It hands
// out a reference to a constant with static storage: nothing is copied, the reference stays valid
// for the whole run, and concurrent reads need no lock.
const TextTable& EnglishTexts() { return ENGLISH; }

}  // namespace quintara
