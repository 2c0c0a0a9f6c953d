// Pictures decoded from memory by SDL2_image, as the one format the header check found.
#pragma once

#include "engine/render/picture_decoder.h"

namespace platform {

// Needs no window or video subsystem, so headless runs decode with it too. SDL2_image (and SDL2,
// which it brings) is loaded at the first picture: a run that decodes none loads neither, nor the
// fifty libraries SDL2 brings, whose loading would cost more than the rest of a headless run's start.
class SdlPictureDecoder final : public engine::PictureDecoder {
 public:
  bool Decode(std::span<const uint8_t> bytes, engine::PictureFormat format, engine::DecodedPicture& out,
              std::string& error) override;
};

}  // namespace platform
