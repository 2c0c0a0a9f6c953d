// The links a device back-end agrees to open.
#include "engine/platform/device.h"

#include <algorithm>
#include <array>

namespace engine {

// Accepts a link that starts with a listed scheme, matched case-sensitively, has text after it and
// holds no space or control byte.
bool IsOpenableLink(std::string_view url) {
  constexpr std::array<std::string_view, 4> SCHEMES{"https://", "mailto:", "market://", "itms-apps://"};
  const bool knownScheme = std::ranges::any_of(
      SCHEMES, [url](std::string_view scheme) { return url.size() > scheme.size() && url.starts_with(scheme); });
  const bool printable = std::ranges::all_of(url, [](char c) {
    // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed, and
    // refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F;
  });
  return knownScheme && printable;
}

}  // namespace engine
