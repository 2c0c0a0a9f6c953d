// The SDK's payload texts, written by hand: the SDK reads them exactly as written, so the order,
// the spacing and the escapes are fixed here rather than left to a JSON library.
#include "game/services/sdk_payloads.h"

#include <cstdint>

#include "engine/core/utf.h"

namespace quintara {
namespace {

// Builds the payloads by appending to one string: each chained call adds a key and its value, so
// the order of the chain is the order of the members. Key puts in the commas, and keys and texts
// share the escaping of AppendSdkJsonString. Close must come last and only once, as it moves the
// text out of the builder.
class CompactObject {
 public:
  CompactObject& Int(std::string_view key, int32_t value) {
    Key(key);
    text_ += std::to_string(value);
    return *this;
  }
  CompactObject& Bool(std::string_view key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
  }
  CompactObject& Text(std::string_view key, const SdkText& value) {
    Key(key);
    // The key is already written, so a missing text still leaves its member in place, as the bare
    // word null. A text that is set but has no characters becomes "" instead.
    if (value) {
      AppendSdkJsonString(text_, *value);
    } else {
      text_ += "null";
    }
    return *this;
  }
  std::string Close() {
    text_ += '}';
    // A member is not moved on return by itself; without the move the whole text would be copied.
    return std::move(text_);
  }

 private:
  void Key(std::string_view key) {
    // The text starts as "{", so a length of 1 means no member yet and no comma.
    if (text_.size() > 1) text_ += ',';
    AppendSdkJsonString(text_, key);
    text_ += ':';
  }

  std::string text_ = "{";
};

}  // namespace

void AppendSdkJsonString(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  for (const char16_t unit : engine::Utf8ToUtf16(text)) {
    switch (unit) {
      case u'"':
        out += "\\\"";
        break;
      case u'\\':
        out += "\\\\";
        break;
      case u'\b':
        out += "\\b";
        break;
      case u'\f':
        out += "\\f";
        break;
      case u'\n':
        out += "\\n";
        break;
      case u'\r':
        out += "\\r";
        break;
      case u'\t':
        out += "\\t";
        break;
      default:
        // Quote, backslash and the short escapes were handled above, so what remains in this range
        // goes out as it is, the slash included.
        if (unit >= 32 && unit <= 126) {
          out += static_cast<char>(unit);
        } else {
          out += "\\u";
          for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(unit >> shift) & 0xF];
        }
    }
  }
  out += '"';
}

std::string encodeGameData(const ZQSExtraGameData& data) {
  return CompactObject()
      .Int("dataType", data.dataType)
      .Text("roleID", data.roleID)
      .Text("roleName", data.roleName)
      .Text("roleLevel", data.roleLevel)
      .Int("serverID", data.serverID)
      .Text("serverName", data.serverName)
      .Int("moneyNum", data.moneyNum)
      .Text("roleCreateTime", data.roleCreateTime)
      .Text("roleLevelUpTime", data.roleLevelUpTime)
      .Close();
}

// Keys and kinds differ from encodeGameData: serverId and roleId end in a small d, serverId is a
// text here, and roleLevel is a number. The two lists cannot be shared.
std::string encodePayParams(const ZQSPayParams& data) {
  return CompactObject()
      .Text("productId", data.productId)
      .Text("productName", data.productName)
      .Text("productDesc", data.productDesc)
      .Int("price", data.price)
      .Int("buyNum", data.buyNum)
      .Int("coinNum", data.coinNum)
      .Text("serverId", data.serverId)
      .Text("serverName", data.serverName)
      .Text("roleId", data.roleId)
      .Text("roleName", data.roleName)
      .Int("roleLevel", data.roleLevel)
      .Text("payNotifyUrl", data.payNotifyUrl)
      .Text("vip", data.vip)
      .Text("extension", data.extension)
      .Close();
}

// dialogMode goes out as a bare true or false, without quotes.
std::string encodeShareParams(const ShareParams& shareParams) {
  return CompactObject()
      .Text("title", shareParams.title)
      .Text("content", shareParams.content)
      .Bool("dialogMode", shareParams.dialogMode)
      .Text("sourceName", shareParams.sourceName)
      .Text("sourceUrl", shareParams.sourceUrl)
      .Text("titleUrl", shareParams.titleUrl)
      .Text("url", shareParams.url)
      .Close();
}

}  // namespace quintara
