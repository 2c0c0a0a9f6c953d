// A purchase as the game asks the publisher's SDK for it; sent as the pay JSON.
#pragma once

#include <cstdint>

#include "game/services/sdk_text.h"

namespace quintara {

struct ZQSPayParams {
  SdkText productId;
  SdkText productName;
  SdkText productDesc;
  int32_t price = 0;
  int32_t buyNum = 0;
  int32_t coinNum = 0;
  SdkText serverId;
  SdkText serverName;
  SdkText roleId;
  SdkText roleName;
  int32_t roleLevel = 0;
  SdkText payNotifyUrl;
  SdkText vip;
  SdkText extension;
};

}  // namespace quintara
