// The test JVM and its helpers.
#include "tests/platform/jni/test_jvm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/jni/embedded_jvm.h"
#include "platform/jni/jni_text.h"
#include "platform/jni/player_class.h"

namespace platform::jni::testing {

// The static is initialised by the first call alone, so a failed start is remembered as null: the
// failure is reported once, to the test that asked first, and no later call tries again.
JavaVM* TestJvm() {
  static JavaVM* vm = [] {
    std::string error;
    JavaVM* started = ProcessJvm({.classPath = QUINTARA_JVM_TEST_CLASSPATH, .extra = {"-Xcheck:jni"}}, error);
    if (started == nullptr) ADD_FAILURE() << "no JVM: " << error;
    return started;
  }();
  return vm;
}

// A JNIEnv belongs to one thread, so it is asked for on each call and not kept. It stays null on a
// thread that is not attached to the JVM.
JNIEnv* TestEnv() {
  JNIEnv* env = nullptr;
  TestJvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  return env;
}

void SetCurrentActivity(jobject activity) {
  JNIEnv* env = TestEnv();
  jclass player = env->FindClass(PLAYER_CLASS);
  env->SetStaticObjectField(player, env->GetStaticFieldID(player, ACTIVITY_FIELD, ACTIVITY_FIELD_TYPE), activity);
  env->DeleteLocalRef(player);
}

jobject MakeCurrentActivity(const char* className) {
  JNIEnv* env = TestEnv();
  jclass type = env->FindClass(className);
  EXPECT_NE(type, nullptr) << className;
  jobject local = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
  EXPECT_FALSE(env->ExceptionCheck()) << className;
  // The global reference keeps the object alive once the local one is deleted below, and stays
  // valid across tests' local frames.
  jobject activity = env->NewGlobalRef(local);
  SetCurrentActivity(activity);
  env->DeleteLocalRef(local);
  env->DeleteLocalRef(type);
  return activity;
}

std::vector<std::vector<std::string>> TakeCalls(jobject activity) {
  JNIEnv* env = TestEnv();
  env->PushLocalFrame(16);
  jclass type = env->GetObjectClass(activity);
  auto calls = static_cast<jobjectArray>(
      env->CallObjectMethod(activity, env->GetMethodID(type, "takeCalls", "()[[Ljava/lang/String;")));
  EXPECT_FALSE(env->ExceptionCheck());
  std::vector<std::vector<std::string>> taken;
  for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
    auto call = static_cast<jobjectArray>(env->GetObjectArrayElement(calls, i));
    std::vector<std::string>& parts = taken.emplace_back();
    for (jsize j = 0; j < env->GetArrayLength(call); ++j) {
      auto part = static_cast<jstring>(env->GetObjectArrayElement(call, j));
      parts.push_back(FromJavaString(env, part));
      // Deleted on each pass because the frame asked for room for only 16 references, while the
      // number of recorded calls has no such bound.
      env->DeleteLocalRef(part);
    }
    env->DeleteLocalRef(call);
  }
  env->PopLocalFrame(nullptr);
  return taken;
}

void CallVoid(jobject object, const char* method, const char* signature, jvalue arg) {
  JNIEnv* env = TestEnv();
  jclass type = env->GetObjectClass(object);
  env->CallVoidMethodA(object, env->GetMethodID(type, method, signature), &arg);
  EXPECT_FALSE(env->ExceptionCheck()) << method;
  env->DeleteLocalRef(type);
}

int IntField(jobject object, const char* field) {
  JNIEnv* env = TestEnv();
  jclass type = env->GetObjectClass(object);
  const int value = env->GetIntField(object, env->GetFieldID(type, field, "I"));
  env->DeleteLocalRef(type);
  return value;
}

int BeginCapture(int fd, FILE*& file) {
  // Flushed before the switch, so text already buffered goes to the old destination and not into
  // the capture.
  std::fflush(nullptr);
  file = std::tmpfile();
  const int saved = dup(fd);
  dup2(fileno(file), fd);
  return saved;
}

std::string EndCapture(int fd, int savedFd, FILE* file) {
  // Flushed while `fd` still leads to the file, or the tail of the output would escape the
  // capture.
  std::fflush(nullptr);
  dup2(savedFd, fd);
  close(savedFd);
  std::string text;
  // The duplicated descriptor shares the file's offset, which the captured writes left at their
  // end.
  std::rewind(file);
  char buffer[4096];
  // Appends by count, so NUL bytes survive: 10,000 bytes arrive as 4096, 4096 and 1808, then a
  // read of 0 ends the loop.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

}  // namespace platform::jni::testing
