// The SDK facade on the phone's activity: every operation's call, the three payload texts, the
// support rules, the price table and the world's one facade.
#include "game/services/sdk_interface_android.h"

#include <gtest/gtest.h>

#include "engine/platform/world_platform.h"
#include "game/services/sdk_payloads.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/game/services/sdk_operations.h"

namespace quintara {
namespace {

// The desktop activity's record in the Java stand-in's form.
std::vector<std::vector<std::string>> TakeCalls(platform::DesktopActivity& activity, size_t& seen) {
  // Copies the calls recorded from index `seen` onwards, each as its method name followed by its
  // arguments with a type letter in front.
  std::vector<std::vector<std::string>> calls;
  for (size_t i = seen; i < activity.Calls().size(); ++i) {
    const platform::ActivityCall& call = activity.Calls()[i];
    // The name goes in first, so a call without arguments becomes a list of one, such as
    // {"login"}.
    std::vector<std::string>& parts = calls.emplace_back(std::vector<std::string>{call.method});
    for (const auto& arg : call.args) {
      if (const auto* text = std::get_if<std::string>(&arg)) {
        parts.push_back("S:" + *text);
      } else if (const auto* number = std::get_if<int32_t>(&arg)) {
        parts.push_back("I:" + std::to_string(*number));
      } else {
        // What is neither text nor int32_t must be a double, as std::get throws for any other
        // type. "{}" writes the shortest form, so 1.5 becomes "D:1.5", where std::to_string would
        // give 1.500000 and miss the table's text.
        parts.push_back(fmt::format("D:{}", std::get<double>(arg)));
      }
    }
  }
  // Moves the caller's mark past what was returned, so the next take holds only newer calls.
  seen = activity.Calls().size();
  return calls;
}

// Members are destroyed in reverse order, so the world goes before the phone whose services it was
// given. Keep `phone` declared first.
struct SdkOnDesktop : ::testing::Test {
  platform::DesktopPlatform phone;
  engine::World world;
  SdkOnDesktop() { engine::SetPlatformServices(world, phone.Services()); }
  ZQSSDKInterface& Sdk() { return ZQSSDKInterface::Instance(world); }
};

TEST_F(SdkOnDesktop, EveryOperationMakesItsActivityCallWithItsArguments) {
  // Logout and ShowAccountCenter go on to their second call only when these queries answer true,
  // and both flags are false until set.
  for (const char* query : {"isSupportLogout", "isSupportAccountCenter"}) phone.activity.SetFlag(query, true);
  size_t seen = 0;
  int64_t calls = 0;
  const auto operations = testing::AllSdkOperations();
  // The fixed count makes a row added to or dropped from the shared table show up here, which the
  // loop alone would not notice.
  ASSERT_EQ(operations.size(), 37u);
  for (const testing::SdkOperation& op : operations) {
    op.call(Sdk());
    EXPECT_EQ(TakeCalls(phone.activity, seen), op.calls) << op.name;
    calls += static_cast<int64_t>(op.calls.size());
  }
  // The counter counts activity calls, not operations: 35 rows make one call and two rows make
  // two, so 39 in all.
  EXPECT_EQ(Sdk().SdkCalls(), calls);
}

TEST_F(SdkOnDesktop, QueriesAnswerWhatTheActivityAnswersAndSupportGatesLogoutAndAccountCentre) {
  EXPECT_FALSE(Sdk().GetVideoFlag());
  phone.activity.SetFlag("getVideoFlag", true);
  EXPECT_TRUE(Sdk().GetVideoFlag());
  // Starts after the two getVideoFlag queries above, so that the next take holds only the support
  // queries.
  size_t seen = phone.activity.Calls().size();
  EXPECT_FALSE(Sdk().Logout());
  EXPECT_FALSE(Sdk().ShowAccountCenter());
  // Each refusal made its query and nothing more: neither logout nor showAccountCenter was called.
  EXPECT_EQ(TakeCalls(phone.activity, seen),
            (std::vector<std::vector<std::string>>{{"isSupportLogout"}, {"isSupportAccountCenter"}}));
  EXPECT_TRUE(Sdk().SDKExit());
}

TEST_F(SdkOnDesktop, OneFacadePerWorldWithOneHandlerPerSlot) {
  EXPECT_EQ(&Sdk(), &ZQSSDKInterface::Instance(world));
  engine::World other;
  EXPECT_NE(&Sdk(), &ZQSSDKInterface::Instance(other));
  int first = 0;
  int second = 0;
  Sdk().OnVideoCallBack = [&](CallBackStatus) { ++first; };
  // A slot holds one handler, so this assignment replaces the first one instead of adding to it.
  Sdk().OnVideoCallBack = [&](CallBackStatus) { ++second; };
  Sdk().OnVideoCallBack(CallBackStatus::SUCCEED);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(SdkOnDesktop, PriceLookupsTakeTheFirstMatchOrTheDefault) {
  EXPECT_EQ(Sdk().GetPriceData(7, 30), 30);  // no table yet
  EXPECT_EQ(Sdk().GetQuantityData(7, 5), 5);
  // The table now exists but is empty, a different state from the unset optional above. Both give
  // the caller's default.
  Sdk().PointConfig.emplace();
  EXPECT_EQ(Sdk().GetPriceData(2, 11), 11);  // an empty table
  Sdk().PointConfig = std::vector<PointConfiglist>{{.Quantity = 60, .BillingPoint = 2, .Price = 6},
                                                   {.Quantity = 130, .BillingPoint = 2, .Price = 12},
                                                   {.Quantity = 1, .BillingPoint = 4, .Price = 2}};
  // Two entries have billing point 2. The first wins, so price and quantity are 6 and 60, not 12
  // and 130. Point 3 has no entry and gives the default, -1.
  EXPECT_EQ(Sdk().GetPriceData(2, 0), 6);
  EXPECT_EQ(Sdk().GetQuantityData(2, 0), 60);
  EXPECT_EQ(Sdk().GetPriceData(4, 0), 2);
  EXPECT_EQ(Sdk().GetQuantityData(3, -1), -1);
}

TEST(SdkPayloads, RecordsGoOutCompactInOrderWithNullForEmptyReferences) {
  EXPECT_EQ(encodeShareParams(ShareParams{.title = "Hi"}),
            R"({"title":"Hi","content":null,"dialogMode":false,"sourceName":null,"sourceUrl":null,)"
            R"("titleUrl":null,"url":null})");
  EXPECT_EQ(encodePayParams(ZQSPayParams{}),
            R"({"productId":null,"productName":null,"productDesc":null,"price":0,"buyNum":0,"coinNum":0,)"
            R"("serverId":null,"serverName":null,"roleId":null,"roleName":null,"roleLevel":0,)"
            R"("payNotifyUrl":null,"vip":null,"extension":null})");
  // roleLevel is set to an empty text and goes out as "", while texts never set go out as null.
  // The two must stay distinct.
  EXPECT_EQ(encodeGameData(ZQSExtraGameData{.dataType = 3, .roleName = "\xc3\xa9", .roleLevel = "", .moneyNum = -7}),
            R"({"dataType":3,"roleID":null,"roleName":"\u00e9","roleLevel":"","serverID":0,"serverName":null,)"
            R"("moneyNum":-7,"roleCreateTime":null,"roleLevelUpTime":null})");
  // The first 96 characters end with the comma after buyNum, so the check covers both int32_t
  // limits and leaves out the fields that follow.
  EXPECT_EQ(encodePayParams(ZQSPayParams{.price = INT32_MIN, .buyNum = INT32_MAX}).substr(0, 96),
            R"({"productId":null,"productName":null,"productDesc":null,"price":-2147483648,"buyNum":2147483647,)");
}

TEST(SdkPayloads, TextsAreEscapedByTheSdksRules) {
  struct Case {
    std::string text;
    const char* json;
  };
  const Case cases[] = {
      {"plain text / ~", R"("plain text / ~")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
      {std::string("nul\0end", 7), R"("nul\u0000end")"},
      {"\xe4\xb8\xad\xe6\x96\x87", R"("\u4e2d\u6587")"},
      {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},  // one character, two UTF-16 units
      {"\xc3\xa9\xc3\x89", R"("\u00e9\u00c9")"},
      {"bad \xff byte", R"("bad \ufffd byte")"},
  };
  for (const Case& c : cases) {
    // The function appends to its argument, so every case needs a fresh string.
    std::string out;
    AppendSdkJsonString(out, c.text);
    EXPECT_EQ(out, c.json) << c.text;
  }
}

}  // namespace
}  // namespace quintara
