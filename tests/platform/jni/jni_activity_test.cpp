// Activity calls on a real JVM: methods found on the activity's own class by name and argument
// types, Java failures cleared and logged, text crossing as UTF-16, the activity held for good, no
// local reference left behind, and messages from any Java thread.
#include "platform/jni/jni_activity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/world.h"
#include "platform/jni/jni_messages.h"
#include "platform/jni/jni_text.h"
#include "platform/jni/player_class.h"
#include "platform/jni/player_connection.h"
#include "tests/platform/jni/local_references.h"
#include "tests/platform/jni/test_jvm.h"
#include "tests/support/recorder.h"

namespace platform::jni {
namespace {

using testing::TakeCalls;
using Calls = std::vector<std::vector<std::string>>;

struct OnJvm : ::testing::Test {
  engine::LogCapture log;
  jobject activity = testing::MakeCurrentActivity("quintara/engine/StandInActivity");
  std::unique_ptr<JniActivity> bridge = Connect();
  // Quiet unless a test listens: the stand-in answers requests with messages.
  OnJvm() { Answering(false); }
  void Answering(bool on) {
    testing::CallVoid(activity, "setAnswering", "(Z)V", {.z = static_cast<jboolean>(on ? JNI_TRUE : JNI_FALSE)});
  }
  ~OnJvm() override { testing::TestEnv()->DeleteGlobalRef(activity); }

  static std::unique_ptr<JniActivity> Connect() {
    std::string error;
    std::unique_ptr<JniActivity> made = ConnectPlayer(testing::TestJvm(), error);
    EXPECT_TRUE(made) << error;
    return made;
  }
};

TEST_F(OnJvm, ArgumentsGoAsStringIntAndDoubleAndFlagsComeBack) {
  const std::string text = "Hi \xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80";  // é 中 😀
  const engine::ActivityArg args[] = {std::string_view(text), int32_t{-7}, 2.5};
  bridge->Call("userUseBoosterInfo", args);
  EXPECT_TRUE(bridge->CallFlag("getVideoFlag", {}));
  EXPECT_FALSE(bridge->CallFlag("getRateFlag", {}));
  EXPECT_EQ(TakeCalls(activity),
            (Calls{{"userUseBoosterInfo", "S:" + text, "I:-7", "D:2.5"}, {"getVideoFlag"}, {"getRateFlag"}}));
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Modified UTF-8 would split the emoji into two three-byte halves and write NUL as two bytes.
TEST_F(OnJvm, AnyTextCrossesIntactBothWays) {
  const std::string texts[] = {"", std::string("a\0b", 3), "\xf0\x9f\x98\x80\xf0\x9f\x8e\x89", "\xef\xbf\xbf",
                               std::string(5000, 'x') + "\xe6\x96\x87"};
  JNIEnv* env = testing::TestEnv();
  for (const std::string& text : texts) {
    jstring java = NewJavaString(env, text);
    EXPECT_EQ(FromJavaString(env, java), text);
    env->DeleteLocalRef(java);
    const engine::ActivityArg args[] = {std::string_view(text)};
    bridge->Call("nativeLog", args);
    EXPECT_EQ(TakeCalls(activity), (Calls{{"nativeLog", "S:" + text}}));
  }
  EXPECT_EQ(FromJavaString(env, nullptr), "");
}

TEST_F(OnJvm, JavaFailuresAreClearedLoggedAndAnsweredWithTheDefault) {
  testing::CallVoid(activity, "throwIn", "(Ljava/lang/String;)V",
                    {.l = NewJavaString(testing::TestEnv(), "getVideoFlag")});
  EXPECT_FALSE(bridge->CallFlag("getVideoFlag", {}));
  EXPECT_EQ(
      log.CountErrorsStartingWith(
          "activity call getVideoFlag()Z failed: java.lang.IllegalStateException: getVideoFlag failed in the stand-in"),
      1);
  bridge->Call("noSuchMethod", {});
  const engine::ActivityArg wrongType[] = {1.0};
  bridge->Call("shakePhone", wrongType);  // there is shakePhone(int), not shakePhone(double)
  EXPECT_EQ(
      log.CountErrorsStartingWith("activity call noSuchMethod()V failed: java.lang.NoSuchMethodError: noSuchMethod"),
      1);
  EXPECT_EQ(log.CountErrorsStartingWith("activity call shakePhone(D)V failed: java.lang.NoSuchMethodError: "
                                        "Lquintara/engine/StandInActivity;.shakePhone(D)V"),
            1);
  EXPECT_EQ(bridge->CallText("getVideoFlag", {}), "");  // a boolean method asked for text
  EXPECT_FALSE(testing::TestEnv()->ExceptionCheck());
  bridge->Call("login", {});  // the next call works
  const Calls calls = TakeCalls(activity);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), std::vector<std::string>{"login"});
}

// The activity's field is declared as Object, so only its own class can have the methods.
TEST_F(OnJvm, MethodsAreFoundOnTheActivitysOwnClassWhichKeepsItsFirstActivity) {
  jobject sparse = testing::MakeCurrentActivity("quintara/test/SparseActivity");
  std::string error;
  std::unique_ptr<JniActivity> onSparse = ConnectPlayer(testing::TestJvm(), error);
  ASSERT_TRUE(onSparse) << error;
  EXPECT_EQ(onSparse->CallText("getDownloadUrl", {}), "https://example.com/\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_FALSE(onSparse->CallFlag("getVideoFlag", {}));
  EXPECT_EQ(log.CountErrorsStartingWith("activity call getVideoFlag()Z failed: java.lang.NoSuchMethodError"), 1);
  const engine::ActivityArg tm[] = {int32_t{5}};
  onSparse->Call("shakePhone", tm);  // it has shakePhone(long) only
  EXPECT_EQ(testing::IntField(sparse, "shakes"), 0);

  // The first bridge still calls its own activity, though the field now holds another, and the
  // garbage collector has run.
  JNIEnv* env = testing::TestEnv();
  jclass system = env->FindClass("java/lang/System");
  env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "gc", "()V"));
  ASSERT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(system);
  bridge->Call("showBanner", {});
  EXPECT_EQ(TakeCalls(activity), (Calls{{"showBanner"}}));
  env->DeleteGlobalRef(sparse);
}

TEST_F(OnJvm, APlayerWithoutAnActivityIsRefusedWithTheReason) {
  testing::SetCurrentActivity(nullptr);
  std::string error;
  EXPECT_EQ(ConnectPlayer(testing::TestJvm(), error), nullptr);
  EXPECT_EQ(error, "quintara/engine/QuintaraPlayer.currentActivity holds no activity");
}

// The JVM counts the local references this thread holds: a control that leaks must show in the
// count, and a soak of calls of every outcome (answered, throwing, missing) must leave it where it
// was. A call that left one reference behind would leave 25,000.
TEST_F(OnJvm, ASoakOfCallsLeavesNoLocalReferenceBehind) {
  std::string why;
  const auto counter = testing::LocalReferenceCounter::Make(testing::TestJvm(), why);
  if (!counter) GTEST_SKIP() << "local references cannot be counted on this JVM: " << why;
  JNIEnv* env = testing::TestEnv();
  const int before = counter->Held(env);
  ASSERT_GE(before, 0) << "the JVM refused the heap walk";
  int leaking = 0;
  testing::OutputDuring(STDOUT_FILENO, [&] {  // where -Xcheck:jni still warns of the control's leak
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    for (int i = 0; i < 100; ++i) NewJavaString(env, "kept");  // the count sees a real leak
    leaking = counter->Held(env);
    env->PopLocalFrame(nullptr);
  });
  ASSERT_GE(leaking - before, 100) << "the count misses 100 live local references";
  ASSERT_EQ(counter->Held(env), before) << "the count keeps references a popped frame released";

  testing::CallVoid(activity, "throwIn", "(Ljava/lang/String;)V", {.l = NewJavaString(env, "exit")});
  const int start = counter->Held(env);
  int after = 0;
  std::string jvmOutput;
  // 50,000 error lines of the calls that fail: counted below, kept off the terminal.
  testing::OutputDuring(STDERR_FILENO, [&] {
    jvmOutput = testing::OutputDuring(STDOUT_FILENO, [&] {
      const std::string text = "soak \xe6\x96\x87";
      for (int i = 0; i < 25000; ++i) {
        const engine::ActivityArg args[] = {std::string_view(text), int32_t{i}, 0.5};
        bridge->Call("userBuyBoosterInfo", args);
        bridge->CallFlag("getVideoFlag", {});
        bridge->Call("exit", {});             // throws
        bridge->CallFlag("missingFlag", {});  // no such method
      }
      after = counter->Held(env);
    });
  });
  EXPECT_EQ(after - start, 0) << "local references left behind by 100,000 activity calls";
  EXPECT_EQ(jvmOutput.substr(0, 2000), "") << "JNI's checks found misuse";
  EXPECT_EQ(log.CountErrorsStartingWith("activity call exit()V failed"), 25000);
  EXPECT_EQ(log.CountErrorsStartingWith("activity call missingFlag()Z failed"), 25000);
}

TEST_F(OnJvm, MessagesFromAnyJavaThreadReachTheMainThreadAndANullTextIsEmpty) {
  engine::World world;
  auto& recorder = world.CreateObject("(zqssdk_callback)").AddComponent<engine::testing::MessageRecorder>();
  SetMessageTarget(&world.Messages());
  Answering(true);
  bridge->Call("showVideo", {});  // the stand-in answers from a thread of its own
  JNIEnv* env = testing::TestEnv();
  jclass player = env->FindClass(PLAYER_CLASS);
  const jmethodID send = env->GetStaticMethodID(player, MESSAGE_METHOD, MESSAGE_METHOD_SIGNATURE);
  jstring object = NewJavaString(env, "(zqssdk_callback)");
  jstring method = NewJavaString(env, "OnGetRankInfo");
  jstring emoji = NewJavaString(env, "\xf0\x9f\x98\x80");
  env->CallStaticVoidMethod(player, send, object, method, nullptr);
  ASSERT_FALSE(env->ExceptionCheck());
  env->CallStaticVoidMethod(player, send, object, method, emoji);
  ASSERT_FALSE(env->ExceptionCheck());
  env->CallStaticVoidMethod(player, send, nullptr, method, emoji);  // dropped, logged
  ASSERT_FALSE(env->ExceptionCheck());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (recorder.got.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  SetMessageTarget(nullptr);
  env->CallStaticVoidMethod(player, send, object, method, emoji);  // no world listens: dropped
  ASSERT_FALSE(env->ExceptionCheck());
  std::vector<std::string> got = recorder.got;
  std::sort(got.begin(), got.end());  // the Java threads race with this one
  EXPECT_EQ(got, (std::vector<std::string>{"OnGetRankInfo ", "OnGetRankInfo \xf0\x9f\x98\x80",
                                           "OnPlayVideoSuc {\"videoResult\":1}"}));
  EXPECT_TRUE(log.Contains("message from Java without an object name: dropped"));
  EXPECT_TRUE(log.Contains("message (zqssdk_callback).OnGetRankInfo from Java: no world listens, dropped"));
  for (jobject local : {static_cast<jobject>(player), static_cast<jobject>(object), static_cast<jobject>(method),
                        static_cast<jobject>(emoji)}) {
    env->DeleteLocalRef(local);
  }
}

}  // namespace
}  // namespace platform::jni
