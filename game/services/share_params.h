// A share to another app. Only title, content, dialogMode, sourceName, sourceUrl, titleUrl and url
// reach the SDK, in the share JSON.
#pragma once

#include <cstdint>

#include "game/services/sdk_text.h"

namespace quintara {

struct ShareParams {
  SdkText title;
  SdkText titleUrl;
  SdkText sourceName;
  SdkText sourceUrl;
  SdkText content;
  SdkText url;
  SdkText imgUrl;
  bool dialogMode = false;
  int32_t notifyIcon = 0;
  SdkText notifyIconText;
  SdkText comment;
};

}  // namespace quintara
