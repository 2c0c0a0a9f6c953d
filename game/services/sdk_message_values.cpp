// Conversions of the SDK's message values.
#include "game/services/sdk_message_values.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"

namespace quintara {
namespace {

// Converts single JSON values to an integer, a boolean or a text, giving nothing when the value
// does not fit. The converters keep no state and do not log; SdkMessageReader passes one of them
// to its Read, which calls Refuse when the result is empty. The small helpers trim and compare
// strings, and name a value's kind for that error line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// `lower` must already be in lower case, since only `text` is folded. Just A to Z are folded,
// independent of the locale.
bool SameIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

std::string_view KindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_float:
      return "a real number";
    // Signed and unsigned integers both end here.
    default:
      return "a number";
  }
}

}  // namespace

std::optional<int32_t> SdkIntFromValue(const nlohmann::json& value) {
  // Must come before the signed test, which is also true for unsigned values: 18446744073709551615
  // read as int64_t would become -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    if (!std::in_range<int32_t>(n)) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (!std::in_range<int32_t>(n)) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  if (value.is_number_float()) {
    const double n = value.get<double>();
    // The range is checked before the cast, because casting a double that does not fit is
    // undefined. 5.0 gives 5, while 5.5 and 2147483648.0 give nothing.
    if (!std::isfinite(n) || n != std::trunc(n) || n < std::numeric_limits<int32_t>::min() ||
        n > std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<int32_t>(n);
  }
  if (!value.is_string()) return std::nullopt;
  std::string_view text = Trimmed(value.get_ref<const std::string&>());
  const bool plus = !text.empty() && text.front() == '+';  // from_chars takes a minus only
  if (plus) text.remove_prefix(1);
  // Without the second test "+-5" would be read as -5 once its plus is gone. " +42 " is trimmed,
  // loses the plus and gives 42.
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int32_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The end must be reached too, or "12abc" would pass as 12 and "3.0" as 3.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;  // out of range included
  return n;
}

std::optional<bool> SdkBoolFromValue(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Numbers are refused, 0 and 1 included. Strings are not trimmed here, unlike for integers, so "
  // true" is refused as well.
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (SameIgnoringCase(text, "true")) return true;
  if (SameIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<std::string> SdkTextFromValue(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "True" : "False";
    case nlohmann::json::value_t::number_integer:
      return std::to_string(value.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return std::to_string(value.get<uint64_t>());
    case nlohmann::json::value_t::number_float:
      // Gives the shortest decimal text that reads back as the same double, so 0.1 stays "0.1".
      return fmt::format("{}", value.get<double>());
    default:
      return std::nullopt;
  }
}

void SdkMessageReader::Refuse(std::string_view key, const nlohmann::json& found, std::string_view wanted) const {
  // For the text "abc" read as an integer this logs that the key holds a text, not a 32-bit
  // integer. An integer out of range is reported as "a number".
  engine::log::Error("{}: \"{}\" holds {}, not {}: the message ends here", message_, key, KindOf(found), wanted);
}

}  // namespace quintara
