// The game as a library a JVM loads (System.load), as a phone's does: JNI_OnLoad binds the player
// class's native methods, and runGame runs the game on that JVM's activity, over the same bridge
// as the embedded JVM of --sdk jvm.
#include <jni.h>

#include <string>
#include <vector>

#include "app/app_main.h"
#include "engine/core/log.h"
#include "platform/jni/java_failure.h"
#include "platform/jni/jni_messages.h"
#include "platform/jni/jni_text.h"
#include "platform/jni/player_class.h"

namespace {

jint JNICALL RunGame(JNIEnv* env, jclass /*player*/, jobjectArray args) {
  std::vector<std::string> line;
  const jsize count = args != nullptr ? env->GetArrayLength(args) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto arg = static_cast<jstring>(env->GetObjectArrayElement(args, i));
    line.push_back(platform::jni::FromJavaString(env, arg));
    env->DeleteLocalRef(arg);
  }
  // The activity is this JVM's: the SDK always goes over JNI here.
  bool sdkGiven = false;
  for (const std::string& arg : line) sdkGiven = sdkGiven || arg == "--sdk";
  if (!sdkGiven) line.insert(line.end(), {"--sdk", "jvm"});
  return quintara::app::RunApp(line, /*catchStopSignals=*/false);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  jclass player = env->FindClass(platform::jni::PLAYER_CLASS);
  if (player == nullptr) {
    engine::log::Error("jni: no player class {} beside the game's library: {}", platform::jni::PLAYER_CLASS,
                       platform::jni::TakeJavaFailure(env));
    return JNI_ERR;
  }
  std::string error;
  const JNINativeMethod run[] = {
      {const_cast<char*>("runGame"), const_cast<char*>("([Ljava/lang/String;)I"), reinterpret_cast<void*>(&RunGame)}};
  const bool bound =
      platform::jni::RegisterMessageMethod(env, player, error) && env->RegisterNatives(player, run, 1) == 0;
  if (!bound && error.empty()) error = platform::jni::TakeJavaFailure(env);
  env->DeleteLocalRef(player);
  if (!bound) {
    engine::log::Error("jni: cannot bind the player's native methods: {}", error);
    return JNI_ERR;
  }
  return JNI_VERSION_1_6;
}
