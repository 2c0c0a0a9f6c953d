// The receiver of the SDK's messages: finding or making it, the value rules, the nine messages and
// what they answer, and payloads that cannot be read.
#include "game/services/zqs_sdk_callback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/platform/world_platform.h"
#include "game/services/sdk_message_values.h"
#include "game/services/zqs_sdk_interface.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara {
namespace {

// A started SDK on a recording desktop platform: tests push messages in through Send and read what
// went back through Sent. Member order matters: log exists before the constructor body, so it
// catches the lines Init writes, and phone is declared before world, so it is destroyed after it.
struct Receiver : ::testing::Test {
  platform::DesktopPlatform phone;
  engine::World world;
  engine::LogCapture log;
  Receiver() {
    engine::SetPlatformServices(world, phone.Services());
    Sdk().Init();
  }
  ZQSSDKInterface& Sdk() { return ZQSSDKInterface::Instance(world); }
  // Sends one message the way the SDK does and delivers it.
  void Send(const std::string& method, const std::string& text) {
    // Posting only queues the message. The handler runs inside the Step below, so its effects can
    // be checked as soon as Send returns.
    world.Messages().Post(ZQSSDKCallback::OBJECT_NAME, method, text);
    world.Step();
  }
  // The native log lines sent back to the SDK, and every other call, since the last look.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    // Starts at the first call not yet reported. Only the first argument is kept, and it must be a
    // string, as std::get throws on another type. A nativeLog call with abc becomes "nativeLog
    // abc".
    for (size_t i = seen_; i < phone.activity.Calls().size(); ++i) {
      const platform::ActivityCall& call = phone.activity.Calls()[i];
      sent.push_back(call.args.empty() ? call.method : call.method + " " + std::get<std::string>(call.args[0]));
    }
    // Moves the mark to the end, so each call is reported once; a bare Sent() therefore throws
    // away what came before.
    seen_ = phone.activity.Calls().size();
    return sent;
  }

 private:
  size_t seen_ = 0;
};

TEST_F(Receiver, MadeOnceOnAnObjectThatSurvivesLoadsOrFoundOnTheSceneObjectOfItsName) {
  EXPECT_TRUE(log.Contains("Callback->InitCallback"));
  ZQSSDKCallback* receiver = ZQSSDKCallback::Instance(world);
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->Object().Name(), "(zqssdk_callback)");
  const size_t objects = world.ObjectCount();
  EXPECT_EQ(ZQSSDKCallback::InitCallback(world), receiver);
  EXPECT_EQ(world.ObjectCount(), objects);
  world.RegisterScene("Next", [](engine::World&) {});
  world.LoadSceneNow("Next");
  EXPECT_EQ(ZQSSDKCallback::Instance(world), receiver);

  engine::World other;
  // An object with the right name but no receiver gives null, and that null must not be
  // remembered: once the component is added, the next call finds it.
  engine::GameObject& placed = other.CreateObject("(zqssdk_callback)");
  EXPECT_EQ(ZQSSDKCallback::InitCallback(other), nullptr);  // no receiver on it: searched again next time
  auto& added = placed.AddComponent<ZQSSDKCallback>();
  EXPECT_EQ(ZQSSDKCallback::InitCallback(other), &added);
}

TEST_F(Receiver, InitCallbackFromManyThreadsMakesOneReceiver) {
  engine::World other;
  std::vector<std::thread> threads;
  // Sized before the threads start, so each writes to its own element and the vector never
  // reallocates under them.
  std::vector<ZQSSDKCallback*> found(8);
  for (size_t i = 0; i < found.size(); ++i) {
    threads.emplace_back([&, i] { found[i] = ZQSSDKCallback::InitCallback(other); });
  }
  for (std::thread& t : threads) t.join();
  for (ZQSSDKCallback* f : found) EXPECT_EQ(f, found[0]);
  EXPECT_EQ(other.ObjectCount(), 1u);
}

TEST(SdkMessageValues, ValuesConvertFromTheirTextForm) {
  using nlohmann::json;
  struct Case {
    json value;
    std::optional<int32_t> integer;
    std::optional<bool> boolean;
    std::optional<std::string> text;
  };
  // Integers must be whole and fit 32 bits: -2147483648 is the lowest that fits and 2147483648 is
  // one too many. Text may carry outer spaces and one sign but no decimal point, though the number
  // 2.0 reads as 2. Booleans come from true, false or those words in any mix of case, without
  // spaces, and not from 1. Null, objects and arrays have no reading.
  const Case cases[] = {
      {1, 1, std::nullopt, "1"},
      {-2147483648LL, INT32_MIN, std::nullopt, "-2147483648"},
      {2147483648LL, std::nullopt, std::nullopt, "2147483648"},
      {4294967297LL, std::nullopt, std::nullopt, "4294967297"},  // never wrapped to 1
      {18446744073709551615ULL, std::nullopt, std::nullopt, "18446744073709551615"},
      {2.0, 2, std::nullopt, "2"},
      {2.5, std::nullopt, std::nullopt, "2.5"},
      {"1", 1, std::nullopt, "1"},
      {" -12 ", -12, std::nullopt, " -12 "},
      {"+7", 7, std::nullopt, "+7"},
      {"+-7", std::nullopt, std::nullopt, "+-7"},
      {"4294967297", std::nullopt, std::nullopt, "4294967297"},
      {"1.0", std::nullopt, std::nullopt, "1.0"},
      {"", std::nullopt, std::nullopt, ""},
      {"12abc", std::nullopt, std::nullopt, "12abc"},
      {"TRUE", std::nullopt, true, "TRUE"},
      {"fAlSe", std::nullopt, false, "fAlSe"},
      {" true", std::nullopt, std::nullopt, " true"},
      {true, std::nullopt, true, "True"},
      {false, std::nullopt, false, "False"},
      {nullptr, std::nullopt, std::nullopt, std::nullopt},
      {json::object(), std::nullopt, std::nullopt, std::nullopt},
      {json::array({1}), std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdkIntFromValue(c.value), c.integer) << c.value.dump();
    EXPECT_EQ(SdkBoolFromValue(c.value), c.boolean) << c.value.dump();
    EXPECT_EQ(SdkTextFromValue(c.value), c.text) << c.value.dump();
  }
}

TEST_F(Receiver, TheSdksStartIsAnsweredWithTheLoginRequest) {
  Send("OnInitSuc", "anything");
  EXPECT_TRUE(log.Contains("Callback->OnInitSuc"));
  EXPECT_EQ(Sent(), std::vector<std::string>{"login"});
}

TEST_F(Receiver, LoginResultsAreReadByTheValueRules) {
  std::vector<ZQSLoginResult> results;
  Sdk().OnLoginSuc = [&](const ZQSLoginResult& r) { results.push_back(r); };
  // The text TRUE has to come out as true and the number 42 as the text "42", while the absent
  // sdkUserID stays nullopt rather than becoming empty text.
  Send("OnLoginSuc", R"({"isSuc":"TRUE","userID":42,"isSwitchAccount":false,"token":"t0k"})");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].isSuc);
  EXPECT_FALSE(results[0].isSwitchAccount);
  EXPECT_EQ(results[0].userID, "42");
  EXPECT_EQ(results[0].sdkUserID, std::nullopt);
  EXPECT_EQ(results[0].token, "t0k");
  EXPECT_TRUE(log.Contains("Callback->OnLoginSuc"));

  // A message with one unusable part is dropped whole. Null for userID is refused, although a
  // missing sdkUserID was accepted above; so are a word that is no boolean, an array in place of
  // the object, and an object as the token.
  for (const char* bad : {R"({"isSuc":true,"userID":null})", R"({"isSuc":"yes"})", "[1]", R"({"token":{}})"}) {
    Send("OnLoginSuc", bad);
    EXPECT_EQ(results.size(), 1u) << bad;
  }
}

// The token is a credential: a login text that does not parse is logged without it.
TEST_F(Receiver, AnUnreadableLoginIsLoggedWithoutItsToken) {
  bool called = false;
  Sdk().OnLoginSuc = [&](const ZQSLoginResult&) { called = true; };
  // The three texts break in different ways: a missing closing brace, single quotes with trailing
  // words, and an end inside the token itself. None gives a parsed object, so the token has to be
  // found in the raw text.
  Send("OnLoginSuc", R"({"isSuc":true,"token":"s3cret-value","userID":"7")");
  Send("OnLoginSuc", R"({"Token" : 's3cret-value', "userID":"7"} trailing)");
  Send("OnLoginSuc", R"({"token":"s3cret-val)");
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(R"(The data parse error.{"isSuc":true,"token":"***","userID":"7")"));
  EXPECT_TRUE(log.Contains(R"(The data parse error.{"Token" : '***', "userID":"7"} trailing)"));
  // With no closing quote to stop at, everything after the opening one is masked.
  EXPECT_TRUE(log.Contains(R"(The data parse error.{"token":"***)"));
  // Looks through every captured line, not just the parse errors, and for the token's start only,
  // so that even a cut-off piece would be caught.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
}

TEST_F(Receiver, SwitchAndLogoutBothReachTheLogoutSlot) {
  int logouts = 0;
  Send("OnLogout", "");  // an empty slot: only the log line
  Sdk().OnLogout = [&] { ++logouts; };
  // One call comes from the switch and one from the logout, which makes two. The switch writes its
  // own log line, so the two OnLogout lines counted below are the one sent before the slot was set
  // and the one after.
  Send("OnSwitchLogin", "");
  Send("OnLogout", "");
  EXPECT_EQ(logouts, 2);
  EXPECT_TRUE(log.Contains("Callback->OnSwitchLogin"));
  EXPECT_EQ(log.Count("Callback->OnLogout"), 2);
}

TEST_F(Receiver, RankInfoIsPassedOnUnparsedUnlessEmpty) {
  std::vector<std::string> ranks;
  Sdk().OnGetRankInfo = [&](const std::string& r) { ranks.push_back(r); };
  Send("OnGetRankInfo", "");
  Send("OnGetRankInfo", "not {json");
  EXPECT_EQ(ranks, std::vector<std::string>{"not {json"});
  EXPECT_TRUE(log.Contains("OnGetRankInfo  :  "));
  EXPECT_TRUE(log.Contains("OnGetRankInfo  :  not {json"));
}

TEST_F(Receiver, VideoResultsAndAFailureForEveryPayloadThatCannotBeRead) {
  std::vector<CallBackStatus> statuses;
  Sdk().OnVideoCallBack = [&](CallBackStatus s) { statuses.push_back(s); };
  // The logged field is the number written back to the SDK: the result as read, or 0 when no
  // integer could be read. So 2 fails and is reported as 2, while null fails and is reported as 0.
  struct Case {
    const char* payload;
    CallBackStatus status;
    int logged;
  };
  const Case cases[] = {
      {R"({"videoResult":1})", CallBackStatus::SUCCEED, 1},
      {R"({"videoResult":"1"})", CallBackStatus::SUCCEED, 1},
      {R"({"videoResult":2})", CallBackStatus::FAILURE, 2},
      {"{}", CallBackStatus::FAILURE, 0},
      {"not json", CallBackStatus::FAILURE, 0},
      {R"({"videoResult":null})", CallBackStatus::FAILURE, 0},
      {R"({"videoResult":"4294967297"})", CallBackStatus::FAILURE, 0},
      {"[1]", CallBackStatus::FAILURE, 0},
      {"", CallBackStatus::FAILURE, 0},
  };
  for (const Case& c : cases) {
    statuses.clear();
    Sent();
    Send("OnPlayVideoSuc", c.payload);
    // Exactly one status comes for each payload, so the game gets an answer even to text that is
    // not JSON.
    EXPECT_EQ(statuses, std::vector<CallBackStatus>{c.status}) << c.payload;
    EXPECT_EQ(Sent(), std::vector<std::string>{fmt::format(
                          "nativeLog OnPlayVideoSuc:The OnPlayVideoSuc video Result = {}", c.logged)})
        << c.payload;
  }
  EXPECT_EQ(log.Count("ZQSSDKInterface.Instance.OnVideoCallBack SUCCEED"), 2);
  // The slot is kept: a later answer reaches the same handler.
  statuses.clear();
  Send("OnPlayVideoSuc", R"({"videoResult":1})");
  EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(Receiver, APaymentIsConfirmedOnlyWhenAcceptedWithAnOrder) {
  std::vector<std::pair<CallBackStatus, int32_t>> pays;
  Send("OnPaySuc", R"({"payResult":0,"productId":"3","orderID":"A1"})");
  EXPECT_TRUE(Sent().empty());  // no slot: neither told nor confirmed
  Sdk().OnPayCallBack = [&](CallBackStatus s, int32_t id) { pays.emplace_back(s, id); };
  Send("OnPaySuc", R"({"payResult":0,"productId":"3","orderID":"A1"})");
  // The confirmation carries the order id back, and comes only now that a slot is there to be
  // told.
  EXPECT_EQ(Sent(), std::vector<std::string>{"setPropDeliveredComplete A1"});
  // A success without an order id, whether it is missing, empty or null.
  Send("OnPaySuc", R"({"payResult":0,"productId":4})");
  Send("OnPaySuc", R"({"payResult":0,"productId":5,"orderID":""})");
  Send("OnPaySuc", R"({"payResult":0,"productId":6,"orderID":null})");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(log.CountStartingWith("OnPaySuc: a success without an order id: no order is confirmed"), 3);
  Send("OnPaySuc", "{}");
  Send("OnPaySuc", "garbage");
  // The text "0" reads as an accepted 0, but 4294967297 does not fit 32 bits. That makes the whole
  // message unreadable, so the game gets a failure with -1 and B2 is not confirmed.
  Send("OnPaySuc", R"({"payResult":"0","productId":"4294967297","orderID":"B2"})");
  Send("OnPaySuc", R"({"payResult":1,"productId":9,"orderID":"C3"})");
  EXPECT_TRUE(Sent().empty());
  // In the order sent, without the first payment, which had no slot. A missing order id holds back
  // the confirmation but not the success, hence 4, 5 and 6. A readable refusal keeps its product
  // id 9.
  const std::vector<std::pair<CallBackStatus, int32_t>> expected = {
      {CallBackStatus::SUCCEED, 3},  {CallBackStatus::SUCCEED, 4},  {CallBackStatus::SUCCEED, 5},
      {CallBackStatus::SUCCEED, 6},  {CallBackStatus::FAILURE, -1}, {CallBackStatus::FAILURE, -1},
      {CallBackStatus::FAILURE, -1}, {CallBackStatus::FAILURE, 9}};
  EXPECT_EQ(pays, expected);
}

TEST_F(Receiver, GiftResultsAreLoggedBackToTheSdkAndPassedOn) {
  Send("OnGetGiftInfo", R"({"propNumber":5,"msg":"ok"})");  // no slot: the first line only
  EXPECT_EQ(Sent(), std::vector<std::string>{R"(nativeLog OnGetGiftInfo:{"propNumber":5,"msg":"ok"})"});
  std::vector<std::string> gifts;
  Sdk().OnGetGiftInfo = [&](int32_t n, const std::string& msg, const std::string& type) {
    gifts.push_back(fmt::format("{}|{}|{}", n, msg, type));
  };
  // The text "5" reads as 5. Two lines go back now: the payload as it came, then one that joins
  // number, msg and type without separators, giving 5okgem.
  Send("OnGetGiftInfo", R"({"propNumber":"5","msg":"ok","propType":"gem"})");
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{R"(nativeLog OnGetGiftInfo:{"propNumber":"5","msg":"ok","propType":"gem"})",
                                      "nativeLog OnGetGiftInfo回调游戏成功:5okgem"}));
  // Missing fields fall back to 0 and empty text and are passed on as 0||, but text that does not
  // parse and a null number never reach the slot.
  Send("OnGetGiftInfo", "{}");
  Send("OnGetGiftInfo", "nope");
  Send("OnGetGiftInfo", R"({"propNumber":null})");
  EXPECT_EQ(gifts, (std::vector<std::string>{"5|ok|gem", "0||"}));
}

TEST_F(Receiver, ThePriceTableIsReplacedWholeByEachProductMessage) {
  int priceData = 0;
  Sdk().OnPriceData = [&] { ++priceData; };
  Send("OnGetProductInfo", "not json");
  EXPECT_FALSE(Sdk().PointConfig.has_value());  // the old table, the log and the callback are left
  EXPECT_TRUE(Sent().empty());
  Send("OnGetProductInfo", R"({"pointConfiglist":[{"billingPoint":2,"price":6}]})");
  ASSERT_TRUE(Sdk().PointConfig.has_value());
  ASSERT_EQ(Sdk().PointConfig->size(), 1u);
  EXPECT_EQ((*Sdk().PointConfig)[0].Quantity, 0);
  EXPECT_EQ((*Sdk().PointConfig)[0].BillingPoint, 2);
  EXPECT_EQ((*Sdk().PointConfig)[0].Price, 6);
  EXPECT_EQ(priceData, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{
                        R"(nativeLog OnGetProductInfo:{"pointConfiglist":[{"billingPoint":2,"price":6}]})"});
  // An object without the list is a valid message with no prices: it empties the table, and is
  // still logged and announced.
  Send("OnGetProductInfo", "{}");
  EXPECT_TRUE(Sdk().PointConfig->empty());
  EXPECT_EQ(priceData, 2);
  EXPECT_EQ(Sent().size(), 1u);
  // A bad entry keeps the ones before it, and ends the message there.
  Send("OnGetProductInfo", R"({"pointConfiglist":[{"price":1},{"price":"x"},{"price":3}]})");
  // The old table is gone by the time the second entry fails, so only price 1 is left; price 3 is
  // not added.
  ASSERT_EQ(Sdk().PointConfig->size(), 1u);
  EXPECT_EQ((*Sdk().PointConfig)[0].Price, 1);
  Send("OnGetProductInfo", R"({"pointConfiglist":{"price":1}})");
  Send("OnGetProductInfo", R"({"pointConfiglist":[5]})");
  // Still 2: neither the half-read list nor the two of the wrong shape was announced or logged to
  // the SDK.
  EXPECT_EQ(priceData, 2);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Receiver, EveryMessageIsCountedAndDeepPayloadsAreRefusedUnread) {
  std::vector<CallBackStatus> statuses;
  Sdk().OnVideoCallBack = [&](CallBackStatus s) { statuses.push_back(s); };
  const int64_t before = Sdk().SdkCallbacks();
  // As deep as a message the queue takes can be (past 64 KiB it refuses them unread).
  for (size_t depth : {10u, 1000u, 32000u}) {
    // At depth 32000 the brackets take 64000 bytes and the rest 16, which stays under the 65536 of
    // 64 KiB.
    const std::string deep = R"({"videoResult":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    for (const char* method : {"OnInitSuc", "OnLoginSuc", "OnSwitchLogin", "OnLogout", "OnGetRankInfo",
                               "OnPlayVideoSuc", "OnPaySuc", "OnGetGiftInfo", "OnGetProductInfo"}) {
      world.Messages().Post(ZQSSDKCallback::OBJECT_NAME, method, deep);
    }
    world.Step();
  }
  // Three depths times nine methods make 27, refused payloads included.
  EXPECT_EQ(Sdk().SdkCallbacks(), before + 27);
  EXPECT_EQ(statuses, std::vector<CallBackStatus>(3, CallBackStatus::FAILURE));
  Send("NotAMessage", "");
  EXPECT_EQ(Sdk().SdkCallbacks(), before + 27);
}

// Outside text reaches the log by its start only, however long the payload: every handler that
// quotes one.
TEST_F(Receiver, LongPayloadsAreLoggedByTheirStartOnly) {
  // With a slot set, the gift message writes its second line too, which quotes msg and type.
  Sdk().OnGetGiftInfo = [](int32_t, const std::string&, const std::string&) {};
  const std::string filler(60000, 'x');
  log.Clear();
  Sent();
  Send("OnLoginSuc", "{" + filler);
  Send("OnGetRankInfo", filler);
  Send("OnGetGiftInfo", R"({"propNumber":1,"msg":")" + filler + R"(","propType":"gem"})");
  Send("OnGetProductInfo", R"({"note":")" + filler + R"("})");
  size_t longest = 0;
  for (const auto& line : log.Lines()) longest = std::max(longest, line.text.size());
  for (const std::string& sent : Sent()) longest = std::max(longest, sent.size());
  // Leaves room for two shortened texts in one line and 200 bytes of fixed words.
  EXPECT_LT(longest, 2u * engine::log::OUTSIDE_TEXT_PREFIX + 200u);
  EXPECT_EQ(log.CountStartingWith("OnGetRankInfo  :  xxxx"), 1);
  EXPECT_EQ(log.CountStartingWith("OnGetRankInfo  :  " + filler.substr(0, engine::log::OUTSIDE_TEXT_PREFIX) +
                                  "… (60000 bytes)"),
            1);
}

// A handler that replaces its own slot while it runs keeps running on its own copy.
TEST_F(Receiver, AHandlerMayReplaceItsOwnSlot) {
  int calls = 0;
  // The text in keep lives inside the stored handler. Were the handler run straight from the slot,
  // clearing the slot would destroy keep before its size is read; the 64 shows that it was still
  // there.
  Sdk().OnVideoCallBack = [&, keep = std::string(64, 'x')](CallBackStatus) {
    Sdk().OnVideoCallBack = nullptr;
    calls += static_cast<int>(keep.size());
  };
  Send("OnPlayVideoSuc", R"({"videoResult":1})");
  EXPECT_EQ(calls, 64);
}

}  // namespace
}  // namespace quintara
