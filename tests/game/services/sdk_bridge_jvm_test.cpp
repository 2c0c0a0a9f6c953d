// The SDK facade on the Java stand-in activity over JNI: all of its calls and payloads, the failure
// rules, and a rewarded video answered from a Java thread through the receiver.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/world_platform.h"
#include "game/services/ad_manager.h"
#include "game/services/sdk_interface_android.h"
#include "game/services/zqs_sdk_callback.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/jni/jni_messages.h"
#include "platform/jni/jni_text.h"
#include "platform/jni/player_connection.h"
#include "tests/game/services/sdk_operations.h"
#include "tests/platform/jni/test_jvm.h"

namespace quintara {
namespace {

namespace jt = platform::jni::testing;
using Calls = std::vector<std::vector<std::string>>;

struct SdkOnJvm : ::testing::Test {
  engine::LogCapture log;
  platform::DesktopPlatform phone;
  jobject activity;
  std::unique_ptr<platform::jni::JniActivity> bridge;
  engine::World world;

  explicit SdkOnJvm(const char* activityClass = "quintara/engine/StandInActivity")
      : activity(jt::MakeCurrentActivity(activityClass)) {
    std::string error;
    bridge = platform::jni::ConnectPlayer(jt::TestJvm(), error);
    EXPECT_TRUE(bridge) << error;
    engine::PlatformServices services = phone.Services();
    services.activity = bridge.get();
    engine::SetPlatformServices(world, services);
    platform::jni::SetMessageTarget(&world.Messages());
  }
  ~SdkOnJvm() override {
    platform::jni::SetMessageTarget(nullptr);
    jt::TestEnv()->DeleteGlobalRef(activity);
  }
  ZQSSDKInterface& Sdk() { return ZQSSDKInterface::Instance(world); }
  void SetFlag(const char* method, bool value) {
    JNIEnv* env = jt::TestEnv();
    jclass type = env->GetObjectClass(activity);
    jstring name = platform::jni::NewJavaString(env, method);
    env->CallVoidMethod(activity, env->GetMethodID(type, "setFlag", "(Ljava/lang/String;Z)V"), name,
                        static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(type);
  }
  void ThrowIn(const char* method) {
    jt::CallVoid(activity, "throwIn", "(Ljava/lang/String;)V",
                 {.l = platform::jni::NewJavaString(jt::TestEnv(), method)});
  }
  // Steps frames until `done` or ten seconds of real time.
  template <class F>
  bool StepUntil(F&& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST_F(SdkOnJvm, EveryOperationReachesTheJavaActivityWithItsArguments) {
  for (const char* query : {"isSupportLogout", "isSupportAccountCenter"}) SetFlag(query, true);
  jt::CallVoid(activity, "setAnswering", "(Z)V", {.z = JNI_FALSE});
  jt::TakeCalls(activity);
  for (const testing::SdkOperation& op : testing::AllSdkOperations()) {
    op.call(Sdk());
    EXPECT_EQ(jt::TakeCalls(activity), op.calls) << op.name;
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SdkOnJvm, PayloadsCrossAsTheSdkReadsThem) {
  jt::CallVoid(activity, "setAnswering", "(Z)V", {.z = JNI_FALSE});
  jt::TakeCalls(activity);
  Sdk().Share(ShareParams{.title = "Hi"});
  Sdk().Pay(ZQSPayParams{});
  Sdk().SubmitGameData(ZQSExtraGameData{.dataType = 3, .roleName = "\xc3\xa9"});
  Sdk().NativeLog("\xe4\xb8\xad\xf0\x9f\x98\x80");
  EXPECT_EQ(jt::TakeCalls(activity),
            (Calls{{"shareToApp", R"(S:{"title":"Hi","content":null,"dialogMode":false,"sourceName":null,)"
                                  R"("sourceUrl":null,"titleUrl":null,"url":null})"},
                   {"pay", R"(S:{"productId":null,"productName":null,"productDesc":null,"price":0,"buyNum":0,)"
                           R"("coinNum":0,"serverId":null,"serverName":null,"roleId":null,"roleName":null,)"
                           R"("roleLevel":0,"payNotifyUrl":null,"vip":null,"extension":null})"},
                   {"submitExtraData", R"(S:{"dataType":3,"roleID":null,"roleName":"\u00e9","roleLevel":null,)"
                                       R"("serverID":0,"serverName":null,"moneyNum":0,"roleCreateTime":null,)"
                                       R"("roleLevelUpTime":null})"},
                   {"nativeLog", "S:\xe4\xb8\xad\xf0\x9f\x98\x80"}}));
}

TEST_F(SdkOnJvm, FailingCallsAreLoggedAndAnsweredByTheRules) {
  jt::CallVoid(activity, "setAnswering", "(Z)V", {.z = JNI_FALSE});
  ThrowIn("exit");
  EXPECT_TRUE(Sdk().SDKExit());
  ThrowIn("logout");
  SetFlag("isSupportLogout", true);
  EXPECT_TRUE(Sdk().Logout());  // the request was sent; the call failing does not undo that
  SetFlag("isSupportLogout", false);
  jt::TakeCalls(activity);
  EXPECT_FALSE(Sdk().Logout());
  EXPECT_EQ(jt::TakeCalls(activity), Calls{{"isSupportLogout"}});
  ThrowIn("getVideoFlag");
  EXPECT_FALSE(Sdk().GetVideoFlag());
  int errors = 0;
  for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 3);
  EXPECT_TRUE(
      log.Contains("activity call exit()V failed: java.lang.IllegalStateException: exit failed in the stand-in"));
}

struct SparseSdkOnJvm : SdkOnJvm {
  SparseSdkOnJvm() : SdkOnJvm("quintara/test/SparseActivity") {}
};

TEST_F(SparseSdkOnJvm, AMissingMethodIsAnErrorAndAFalseAndAThrowingExitStillHandsOver) {
  EXPECT_FALSE(Sdk().GetVideoFlag());
  EXPECT_TRUE(
      log.Contains("activity call getVideoFlag()Z failed: java.lang.NoSuchMethodError: "
                   "Lquintara/test/SparseActivity;.getVideoFlag()Z"));
  EXPECT_TRUE(Sdk().SDKExit());
  EXPECT_EQ(jt::IntField(activity, "exits"), 1);
  EXPECT_FALSE(Sdk().Logout());
  EXPECT_FALSE(Sdk().ShowAccountCenter());  // its support query throws: read as false
  Sdk().ShakePhone(3);                      // it takes a long, not an int: not called
  EXPECT_EQ(jt::IntField(activity, "shakes"), 0);
}

// The whole way of a rewarded video: the facade's call through JNI, the stand-in's answer from a
// Java thread through the native message method, the receiver, and the caller's handler once.
TEST_F(SdkOnJvm, ARewardedVideoIsAnsweredThroughTheReceiverOnTheMainThread) {
  AdManager& ads = AdManager::GetInstance(world);
  world.Step();  // AdManager starts: the SDK's receiver, and the banner
  std::vector<ShowResult> results;
  const std::thread::id mainThread = std::this_thread::get_id();
  bool onMain = true;
  ads.ShowRewardedAds([&](ShowResult r) {
    results.push_back(r);
    onMain = onMain && std::this_thread::get_id() == mainThread;
  });
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_TRUE(onMain);
  // The SDK's start answered with the login request, and the login answered in turn.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Callback->OnLoginSuc"); }));
  const Calls calls = jt::TakeCalls(activity);
  const auto has = [&](const std::string& method) {
    return std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c[0] == method; });
  };
  EXPECT_TRUE(has("showBanner"));
  EXPECT_TRUE(has("showVideo"));
  EXPECT_TRUE(has("login"));
  EXPECT_TRUE(log.Contains("展示视频"));
  EXPECT_TRUE(log.Contains("Video CallBack,resultHandler--ShowResult.Finished"));
  EXPECT_GE(Sdk().SdkCallbacks(), 3);  // OnInitSuc, OnPlayVideoSuc, OnLoginSuc

  // A repeated answer of the SDK pays nothing more.
  world.Messages().Post(ZQSSDKCallback::OBJECT_NAME, "OnPlayVideoSuc", R"({"videoResult":1})");
  world.Step();
  EXPECT_EQ(results.size(), 1u);
}

}  // namespace
}  // namespace quintara
