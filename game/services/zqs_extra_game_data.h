// Role and game data reported to the publisher's SDK; sent as the game-data JSON.
#pragma once

#include <cstdint>

#include "game/services/sdk_text.h"

namespace quintara {

struct ZQSExtraGameData {
  static constexpr int32_t TYPE_SELECT_SERVER = 1;
  static constexpr int32_t TYPE_CREATE_ROLE = 2;
  static constexpr int32_t TYPE_ENTER_GAME = 3;
  static constexpr int32_t TYPE_LEVEL_UP = 4;
  static constexpr int32_t TYPE_EXIT_GAME = 5;

  int32_t dataType = 0;  // one of the TYPE_ constants
  SdkText roleID;
  SdkText roleName;
  SdkText roleLevel;  // text, not a number
  int32_t serverID = 0;
  SdkText serverName;
  int32_t moneyNum = 0;
  SdkText roleCreateTime;
  SdkText roleLevelUpTime;
};

}  // namespace quintara
