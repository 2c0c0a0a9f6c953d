// Arbitrary text to the cross-promotion's catalogue parser, and what it reads to the text fitting
// of the popup's labels: no crash, no leak, no undefined behaviour, and fitted text is bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "game/services/cross_promotion_data.h"
#include "game/services/cross_promotion_manager.h"
#include "game/services/promotion_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<quintara::CrossPromotionData> catalogue = quintara::CrossPromotionData::FromJson(text);
  if (!catalogue) return 0;
  using quintara::CrossPromotionManager;
  for (const quintara::CrossPromotionGame& game : catalogue->games) {
    for (const auto& [field, fit] : {std::pair{&game.title, CrossPromotionManager::TITLE_FIT},
                                     std::pair{&game.description, CrossPromotionManager::DESCRIPTION_FIT}}) {
      const std::string shown = quintara::FitPromotionText(*field, fit);
      // Each code point is at most 4 bytes, and each line break stands for one.
      if (shown.size() > fit.maxCharacters * 4 + static_cast<size_t>(fit.maxLines)) std::abort();
    }
  }
  return 0;
}
