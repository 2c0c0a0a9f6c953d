// Pictures decoded from memory by SDL2_image, as the one format the header check found.
#pragma once

#include "engine/render/picture_decoder.h"

namespace platform {

// Needs no window or video subsystem, so headless runs decode with it too.
class SdlPictureDecoder final : public engine::PictureDecoder {
 public:
  bool Decode(std::span<const uint8_t> bytes, engine::PictureFormat format, engine::DecodedPicture& out,
              std::string& error) override;
};

}  // namespace platform
