// The Simplified Chinese table: every text a player reads, in Chinese.
#include "game/texts/text_table.h"

namespace quintara {
namespace {

constexpr TextTable CHINESE = {{
    // [SECTION] the start menu and the header
    {TextId::GAME_NAME, "QUINTARA"},
    {TextId::TAGLINE, "点击旋转桥梁"},
    {TextId::CHOOSE_MODE, "选择模式"},
    {TextId::MODE_SIMPLE, "简单"},
    {TextId::MODE_NORMAL, "普通"},
    {TextId::MODE_ENDLESS, "无尽"},
    {TextId::BEST, "最高"},
    {TextId::DAILY_REWARD_DUE, "领取奖励!"},
    {TextId::GIFT_READY, "点击领取"},
    {TextId::GIFTS_CLAIMED, "已领完"},
    {TextId::DAILY_REWARD_IN, "{:02}:{:02} 后可再领取"},
    // [SECTION] a run and its end
    {TextId::CONTINUE_TITLE, "继续游戏？"},
    {TextId::WATCH_VIDEO, "观看视频"},
    {TextId::NO_THANKS, "不用了"},
    {TextId::TAP_TO_CONTINUE, "点击继续"},
    {TextId::GAME_OVER, "游戏结束"},
    {TextId::PLAY_AGAIN, "再玩一次"},
    {TextId::SCORE, "得分"},
    {TextId::GEMS, "宝石"},
    {TextId::NEW_BEST, "新纪录！"},
    {TextId::GET_READY, "准备"},
    {TextId::GEMS_SHORT_VIDEO, "宝石不足，请观看视频"},
    // [SECTION] panels and notices
    {TextId::ENDLESS_TITLE, "无尽模式"},
    {TextId::ENDLESS_OFFER, "观看视频即可解锁"},
    {TextId::UNLOCK, "解锁"},
    {TextId::REWARD_TITLE, "奖励"},
    {TextId::NO_ADS, "暂无广告"},
    // [SECTION] the character screen
    {TextId::CHARACTERS_TITLE, "角色"},
    {TextId::SWIPE_HINT, "左右滑动浏览"},
    {TextId::SELECT, "选择"},
    {TextId::SELECTED, "已选择"},
    {TextId::GET_GEMS, "获取宝石"},
    {TextId::GEMS_SHORT, "宝石不足"},
    {TextId::CHARACTER_PEARL, "珍珠"},
    {TextId::CHARACTER_EMBER, "余烬"},
    {TextId::CHARACTER_MINT, "薄荷"},
    {TextId::CHARACTER_OCEAN, "海洋"},
    {TextId::CHARACTER_BERRY, "莓果"},
    {TextId::CHARACTER_FROST, "冰霜"},
    {TextId::CHARACTER_SUNNY, "阳光"},
    {TextId::CHARACTER_SHADOW, "暗影"},
    {TextId::CHARACTER_RUBY, "红宝石"},
    {TextId::FREE_GEMS_TITLE, "免费宝石"},
    {TextId::FREE_GEMS_OFFER, "观看视频获得100宝石"},
    // [SECTION] the pause screen and the cross-promotion popup
    {TextId::PAUSED, "已暂停"},
    {TextId::TAP_TO_RESUME, "点击继续游戏"},
    {TextId::PLAY, "开始游戏"},
    // [SECTION] the settings panel
    {TextId::SETTINGS_TITLE, "设置"},
    {TextId::SETTING_SOUND, "声音"},
    {TextId::SETTING_MUSIC, "音乐"},
    {TextId::SETTING_VIBRATION, "振动"},
    {TextId::SETTING_LANGUAGE, "语言"},
    {TextId::SETTING_COLOUR_VISION, "色觉模式"},
    {TextId::SETTING_REDUCED_MOTION, "减少动态效果"},
    {TextId::SETTING_LARGER_TEXT, "大字体"},
    {TextId::SETTING_MUSIC_VOLUME, "音乐音量"},
    {TextId::SETTING_EFFECTS_VOLUME, "音效音量"},
    {TextId::ON, "开"},
    {TextId::OFF, "关"},
    // English in its own words, so an English reader who lands here finds the way back.
    {TextId::LANGUAGE_ENGLISH, "English"},
    {TextId::LANGUAGE_CHINESE, "简体中文"},
    {TextId::VISION_TYPICAL, "标准"},
    {TextId::VISION_DEUTERANOPIA, "绿色盲"},
    {TextId::VISION_PROTANOPIA, "红色盲"},
    {TextId::VISION_TRITANOPIA, "蓝色盲"},
    // [SECTION] the SDK's test panel
    {TextId::SDK_GIFT_EXCHANGE, "礼包兑换"},
    {TextId::SDK_SHOW_INTERS, "插屏"},
    {TextId::SDK_SHOW_SPLASH, "开屏"},
    {TextId::SDK_SHOW_VIDEO, "视频"},
    {TextId::SDK_SHOW_BANNER, "展示横幅"},
    {TextId::SDK_HIDE_BANNER, "隐藏横幅"},
    {TextId::SDK_RATE, "评价"},
    {TextId::SDK_SHOW_ELECT, "展示互推"},
    {TextId::SDK_OTHER_LANGUAGE, "English"},
}};
static_assert(IsComplete(CHINESE), "every text has its Chinese, in the order of TextId");

}  // namespace

const TextTable& ChineseTexts() { return CHINESE; }

}  // namespace quintara
