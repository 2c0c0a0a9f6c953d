// A login as the publisher's SDK reports it; only the callback receiver fills one.
#pragma once

#include "game/services/sdk_text.h"

namespace quintara {

struct ZQSLoginResult {
  bool isSuc = false;
  bool isSwitchAccount = false;
  SdkText userID;
  SdkText sdkUserID;
  SdkText username;
  SdkText sdkUsername;
  SdkText token;
};

}  // namespace quintara
