// The SDK's nine messages: reading their payloads and calling the facade's slots.
//
// [SECTION] finding the receiver  [SECTION] dispatch  [SECTION] messages
#include "game/services/zqs_sdk_callback.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "game/foundation/outside_json.h"
#include "game/foundation/world_instance.h"
#include "game/services/sdk_message_values.h"
#include "game/services/zqs_sdk_interface.h"

namespace quintara {
namespace {

// Turns a method name and a text from the SDK into calls on this world's facade. ReceiveMessage
// finds the handler by name; handlers with a structured payload parse it, check that it is an
// object and read its members before they call the facade's slot. The slots, the price table and
// the message count live in the facade, so a slot has to be assigned before its answer arrives; an
// empty one is skipped. InitCallback sets up the object these messages are addressed to.
ZQSSDKInterface& Sdk(const engine::Component& c) { return ZQSSDKInterface::Instance(c.GetWorld()); }

// Gives nullopt for a text the parser refuses, and each handler decides what that means: a video
// or payment becomes a failure, the others just end.
std::optional<nlohmann::json> Parse(std::string_view text) {
  return ParseOutsideJson(text, ZQSSDKCallback::MAX_MESSAGE_DEPTH);
}

// A payload that is no object ends its handler.
bool IsObject(std::string_view message, const nlohmann::json& payload) {
  ENGINE_CHECK_OR_RETURN(payload.is_object(), false, "{}: the payload is not a JSON object: the message ends here",
                         message);
  return true;
}

bool IsNull(const nlohmann::json& object, std::string_view key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_null();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The payload with the value of every "token" member masked, for a log line about a login text
// that does not parse (so it cannot be walked as JSON): the token is a credential.
std::string WithoutToken(std::string_view text) {
  // Written in lower case, because only the text's side of the comparison is lowered: "Token" and
  // "TOKEN" match too.
  static constexpr std::string_view KEY = "token";
  std::string out(text);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The key length is added on the left rather than subtracted from the size, so a text shorter
  // than the key cannot wrap the unsigned arithmetic.
  for (size_t at = 0; at + KEY.size() <= out.size(); ++at) {
    bool match = true;
    for (size_t i = 0; i < KEY.size() && match; ++i) match = lower(out[at + i]) == KEY[i];
    if (!match) continue;
    size_t p = at + KEY.size();
    while (p < out.size() && (out[p] == '"' || out[p] == '\'' || IsBlank(out[p]))) ++p;
    // Without a ':' or '=' behind it the word is a value or plain text, so nothing is masked and
    // the scan goes on one character later.
    if (p >= out.size() || (out[p] != ':' && out[p] != '=')) continue;
    ++p;
    while (p < out.size() && IsBlank(out[p])) ++p;
    size_t end = p;
    // A quoted value runs to the same kind of quote. A backslash skips two characters, so the
    // escaped quote in "ab\"c" does not end the mask early and leave the c readable.
    if (p < out.size() && (out[p] == '"' || out[p] == '\'')) {
      const char quote = out[p++];
      end = p;
      while (end < out.size() && out[end] != quote) end += out[end] == '\\' ? 2 : 1;
      // A backslash as the last character of a cut-off text steps one past the end; the clamp
      // keeps the length given to replace right.
      end = std::min(end, out.size());
    } else {
      while (end < out.size() && out[end] != ',' && out[end] != '}' && out[end] != ']') ++end;
    }
    out.replace(p, end - p, "***");
    // Lands on the last of the three asterisks, so the loop's own increment continues right behind
    // the mask: token=abc,x becomes token=***,x and the scan resumes at the comma.
    at = p + 2;
  }
  return out;
}

}  // namespace

// [SECTION] finding the receiver

ZQSSDKCallback* ZQSSDKCallback::InitCallback(engine::World& world) {
  engine::log::Error("Callback->InitCallback");
  // Held over both the lookup and the creation, so two threads cannot each see no receiver and
  // make one.
  const std::lock_guard lock(_lock);
  if (WorldInstance<ZQSSDKCallback>::Get(world) == nullptr) {
    if (engine::GameObject* found = world.Find(OBJECT_NAME)) {
      // Stores null when the object lacks the component; no second object of the same name is made
      // then.
      WorldInstance<ZQSSDKCallback>::Set(world, found->GetComponent<ZQSSDKCallback>());
    } else {
      engine::GameObject& holder = world.CreateObject(OBJECT_NAME);
      WorldInstance<ZQSSDKCallback>::Set(world, &holder.AddComponent<ZQSSDKCallback>());
      world.SurviveLoads(&holder);
    }
  }
  return WorldInstance<ZQSSDKCallback>::Get(world);
}

ZQSSDKCallback* ZQSSDKCallback::Instance(engine::World& world) { return WorldInstance<ZQSSDKCallback>::Get(world); }

void ZQSSDKCallback::OnDestroy() { WorldInstance<ZQSSDKCallback>::Clear(GetWorld(), this); }

// [SECTION] dispatch

bool ZQSSDKCallback::ReceiveMessage(std::string_view method, const std::string& text) {
  using Handler = void (ZQSSDKCallback::*)(const std::string&);
  // Names are compared exactly, case included. A new message needs its row here and the array size
  // raised with it.
  static constexpr std::array<std::pair<std::string_view, Handler>, 9> HANDLERS{{
      {"OnInitSuc", &ZQSSDKCallback::OnInitSuc},
      {"OnLoginSuc", &ZQSSDKCallback::OnLoginSuc},
      {"OnSwitchLogin", &ZQSSDKCallback::OnSwitchLogin},
      {"OnLogout", &ZQSSDKCallback::OnLogout},
      {"OnGetRankInfo", &ZQSSDKCallback::OnGetRankInfo},
      {"OnPlayVideoSuc", &ZQSSDKCallback::OnPlayVideoSuc},
      {"OnPaySuc", &ZQSSDKCallback::OnPaySuc},
      {"OnGetGiftInfo", &ZQSSDKCallback::OnGetGiftInfo},
      {"OnGetProductInfo", &ZQSSDKCallback::OnGetProductInfo},
  }};
  for (const auto& [name, handler] : HANDLERS) {
    if (name != method) continue;
    // Counted before the handler runs, so a message whose payload is refused still counts, while
    // an unknown name does not.
    Sdk(*this).CountCallback();
    (this->*handler)(text);
    return true;
  }
  return false;
}

// [SECTION] messages
// A slot is copied before it is called: a handler may assign its own slot while it runs.

void ZQSSDKCallback::OnInitSuc(const std::string& /*text*/) {
  // The SDK's login may only be asked for once its start has succeeded, so the request is sent
  // from here; the text is not used.
  engine::log::Error("Callback->OnInitSuc");
  Sdk(*this).Login();
}

void ZQSSDKCallback::OnLoginSuc(const std::string& text) {
  engine::log::Error("Callback->OnLoginSuc");
  const std::optional<nlohmann::json> payload = Parse(text);
  if (!payload) {
    engine::log::Error("The data parse error." + engine::log::Prefix(WithoutToken(text)));
    return;
  }
  if (!IsObject("OnLoginSuc", *payload)) return;
  const SdkMessageReader read("OnLoginSuc", *payload);
  ZQSLoginResult result;
  if (!read.Bool("isSuc", result.isSuc) || !read.Bool("isSwitchAccount", result.isSwitchAccount) ||
      !read.Text("userID", result.userID) || !read.Text("sdkUserID", result.sdkUserID) ||
      !read.Text("username", result.username) || !read.Text("sdkUsername", result.sdkUsername) ||
      !read.Text("token", result.token)) {
    return;
  }
  if (const auto handler = Sdk(*this).OnLoginSuc) handler(result);
}

// An account switch reaches the game as a logout.
void ZQSSDKCallback::OnSwitchLogin(const std::string& /*text*/) {
  engine::log::Error("Callback->OnSwitchLogin");
  if (const auto handler = Sdk(*this).OnLogout) handler();
}

void ZQSSDKCallback::OnLogout(const std::string& /*text*/) {
  engine::log::Error("Callback->OnLogout");
  if (const auto handler = Sdk(*this).OnLogout) handler();
}

void ZQSSDKCallback::OnGetRankInfo(const std::string& text) {
  engine::log::Error("OnGetRankInfo  :  " + engine::log::Prefix(text));
  if (text.empty()) return;
  if (const auto handler = Sdk(*this).OnGetRankInfo) handler(text);
}

// A payload that cannot be read counts as a failed video, so a caller waiting for the answer (a
// continue offer's countdown) always hears one.
void ZQSSDKCallback::OnPlayVideoSuc(const std::string& text) {
  ZQSSDKInterface& sdk = Sdk(*this);
  // Zero stands for failure until a payload proves otherwise. Only 1 succeeds: a videoResult of 2
  // is reported as FAILURE just like an unreadable text.
  int32_t result = 0;
  if (const std::optional<nlohmann::json> payload = Parse(text)) {
    if (!IsObject("OnPlayVideoSuc", *payload) ||
        !SdkMessageReader("OnPlayVideoSuc", *payload).Int("videoResult", result))
      result = 0;
  }
  if (const auto handler = sdk.OnVideoCallBack) {
    if (result == 1) {
      engine::log::Info("ZQSSDKInterface.Instance.OnVideoCallBack SUCCEED");
      handler(CallBackStatus::SUCCEED);
    } else {
      handler(CallBackStatus::FAILURE);
    }
  }
  sdk.NativeLog(fmt::format("OnPlayVideoSuc:The OnPlayVideoSuc video Result = {}", result));
}

// A payload that cannot be read counts as a failed payment; a success is confirmed only with the
// order it names. An order id of null names none, as a missing or empty one does: the payment
// stands either way, and there is no order to confirm.
void ZQSSDKCallback::OnPaySuc(const std::string& text) {
  ZQSSDKInterface& sdk = Sdk(*this);
  int32_t payResult = -1;
  int32_t productId = -1;
  std::string orderID;
  if (const std::optional<nlohmann::json> payload = Parse(text)) {
    const SdkMessageReader read("OnPaySuc", *payload);
    if (!IsObject("OnPaySuc", *payload) || !read.Int("payResult", payResult) || !read.Int("productId", productId) ||
        !(IsNull(*payload, "orderID") || read.Text("orderID", orderID))) {
      payResult = -1;
    }
  }
  const auto handler = sdk.OnPayCallBack;
  if (payResult != 0) {
    if (handler) handler(CallBackStatus::FAILURE, productId);
    return;
  }
  if (!handler) return;
  handler(CallBackStatus::SUCCEED, productId);
  ENGINE_CHECK_OR_RETURN(!orderID.empty(), , "OnPaySuc: a success without an order id: no order is confirmed");
  sdk.SetPropDeliveredComplete(orderID);
}

void ZQSSDKCallback::OnGetGiftInfo(const std::string& text) {
  ZQSSDKInterface& sdk = Sdk(*this);
  sdk.NativeLog("OnGetGiftInfo:" + engine::log::Prefix(text));
  const std::optional<nlohmann::json> payload = Parse(text);
  if (!payload || !IsObject("OnGetGiftInfo", *payload)) return;
  const SdkMessageReader read("OnGetGiftInfo", *payload);
  int32_t propNumber = 0;
  std::string msg;
  std::string propType;
  if (!read.Int("propNumber", propNumber) || !read.Text("msg", msg) || !read.Text("propType", propType)) return;
  const auto handler = sdk.OnGetGiftInfo;
  if (!handler) return;
  handler(propNumber, msg, propType);
  sdk.NativeLog(fmt::format("OnGetGiftInfo回调游戏成功:{}{}{}", propNumber, engine::log::Prefix(msg),
                            engine::log::Prefix(propType)));
}

// A bad entry ends the message with the entries before it kept; no log line and no callback then.
void ZQSSDKCallback::OnGetProductInfo(const std::string& text) {
  ZQSSDKInterface& sdk = Sdk(*this);
  const std::optional<nlohmann::json> payload = Parse(text);
  if (!payload) return;
  std::vector<PointConfiglist>& table = sdk.PointConfig.emplace();
  if (!IsObject("OnGetProductInfo", *payload)) return;
  if (const auto list = payload->find("pointConfiglist"); list != payload->end()) {
    ENGINE_CHECK_OR_RETURN(list->is_array(), ,
                           "OnGetProductInfo: \"pointConfiglist\" is not an array: the message ends here");
    for (const nlohmann::json& element : *list) {
      if (!IsObject("OnGetProductInfo", element)) return;
      const SdkMessageReader read("OnGetProductInfo", element);
      PointConfiglist entry;
      if (!read.Int("quantity", entry.Quantity) || !read.Int("billingPoint", entry.BillingPoint) ||
          !read.Int("price", entry.Price)) {
        return;
      }
      table.push_back(entry);
    }
  }
  sdk.NativeLog("OnGetProductInfo:" + engine::log::Prefix(text));
  if (const auto handler = sdk.OnPriceData) handler();
}

}  // namespace quintara
