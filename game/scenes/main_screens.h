// The screens of "Main" as an editor would have built them: the canvas, the header, the start menu,
// the continue offer and prompt, the game-over menu, the reward and endless-unlock panels, each
// widget wired to the UI manager.
#pragma once

#include "engine/core/world.h"
#include "game/ui/ui_manager.h"

namespace quintara::scene {

// Names of the buttons that scripted players (the bot, tests) look up and press.
namespace button {
inline constexpr const char* MODES[3] = {"SimpleBtn", "NormalBtn", "EndlessBtn"};  // by game mode
inline constexpr const char* CHARACTER = "CharacterBtn";
inline constexpr const char* GIFT = "GiftBtn";
inline constexpr const char* SOUND_ON = "SoundOnBtn";
inline constexpr const char* SOUND_OFF = "SoundOffBtn";
inline constexpr const char* MUSIC_ON = "MusicOnBtn";
inline constexpr const char* MUSIC_OFF = "MusicOffBtn";
inline constexpr const char* DAILY_REWARD = "DailyRewardBtn";
inline constexpr const char* CONTINUE_BY_VIDEO = "VideoBtn";
inline constexpr const char* CONTINUE_BY_GEMS = "GemBtn";
inline constexpr const char* DECLINE = "DeclineBtn";
inline constexpr const char* CONTINUE = "ContinueBtn";
inline constexpr const char* RESTART = "RestartBtn";
inline constexpr const char* SHOP = "ShopBtn";
inline constexpr const char* LEADERBOARD = "LeaderboardBtn";             // on the game-over menu
inline constexpr const char* START_LEADERBOARD = "StartLeaderboardBtn";  // on the start menu's icon row
inline constexpr const char* UNLOCK = "UnlockBtn";
inline constexpr const char* CLOSE = "CloseBtn";        // on the endless-unlock and reward panels
inline constexpr const char* SETTINGS = "SettingsBtn";  // the start menu's gear
}  // namespace button

// The canvas and every screen under it; the UI manager on its own object under the canvas, tagged
// "UIManager", with its references filled and its buttons wired.
UIManager& BuildMainScreens(engine::World& world, GameManager& gameManager);

}  // namespace quintara::scene
