// The value rules of the SDK's messages: a member is read by exact key and converted from its text
// form. A missing key keeps the caller's default; a null, or a value that does not convert, is an
// error that ends the message's handler at that point.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace quintara {

// Conversions of one value; nothing when it does not convert (null never does).
// A JSON integer, a real number without a fractional part, or a string holding a decimal integer
// (optional sign, blanks around it) - in every case within 32 bits, never wrapped.
std::optional<int32_t> SdkIntFromValue(const nlohmann::json& value);
// JSON true or false, or a string true or false in any letter case.
std::optional<bool> SdkBoolFromValue(const nlohmann::json& value);
// Strings as they are, numbers in decimal, booleans as True or False; objects and arrays have none.
std::optional<std::string> SdkTextFromValue(const nlohmann::json& value);

// Reads the members of one message's object. Each read is true when the member was read or is
// missing; false after one error line naming the message and the key (never the value, which may
// be a token), and then the handler ends.
class SdkMessageReader {
 public:
  SdkMessageReader(std::string_view message, const nlohmann::json& object) : message_(message), object_(object) {}

  bool Int(std::string_view key, int32_t& out) const { return Read(key, out, SdkIntFromValue, "a 32-bit integer"); }
  bool Bool(std::string_view key, bool& out) const { return Read(key, out, SdkBoolFromValue, "true or false"); }
  bool Text(std::string_view key, std::string& out) const { return Read(key, out, SdkTextFromValue, "a text"); }
  bool Text(std::string_view key, std::optional<std::string>& out) const {
    std::string text;
    if (!object_.contains(key)) return true;
    if (!Text(key, text)) return false;
    out = std::move(text);
    return true;
  }

 private:
  template <class T, class Convert>
  bool Read(std::string_view key, T& out, Convert convert, std::string_view wanted) const {
    const auto found = object_.find(key);
    if (found == object_.end()) return true;
    std::optional<T> value = convert(*found);
    if (!value) {
      Refuse(key, *found, wanted);
      return false;
    }
    out = std::move(*value);
    return true;
  }
  void Refuse(std::string_view key, const nlohmann::json& found, std::string_view wanted) const;

  std::string_view message_;
  const nlohmann::json& object_;
};

}  // namespace quintara
