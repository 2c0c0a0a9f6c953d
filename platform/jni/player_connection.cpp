// Binding the message method and reading the activity.
#include "platform/jni/player_connection.h"

#include "platform/jni/java_failure.h"
#include "platform/jni/jni_messages.h"
#include "platform/jni/player_class.h"

namespace platform::jni {

// Finds the player class once and lends that one handle to two steps in order: binding the message
// method, then reading the activity.
std::unique_ptr<JniActivity> ConnectPlayer(JavaVM* vm, std::string& error) {
  JNIEnv* env = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    error = "the calling thread has no Java environment";
    return nullptr;
  }
  jclass player = env->FindClass(PLAYER_CLASS);
  if (player == nullptr) {
    error = "no player class " + std::string(PLAYER_CLASS) + " on the class path: " + TakeJavaFailure(env);
    return nullptr;
  }
  // A failed binding skips Create, so `error` keeps the binding's reason.
  std::unique_ptr<JniActivity> activity =
      RegisterMessageMethod(env, player, error) ? JniActivity::Create(vm, env, player, error) : nullptr;
  // Freed by hand: on a natively attached thread no return to Java would do it.
  env->DeleteLocalRef(player);
  return activity;
}

}  // namespace platform::jni
