// Clearing and describing pending Java exceptions.
#include "platform/jni/java_failure.h"

#include "platform/jni/jni_text.h"

namespace platform::jni {

// Turns a pending Java exception into plain text, using the exception's own toString() where that
// works and a generic text otherwise.
std::string TakeJavaFailure(JNIEnv* env) {
  jthrowable failure = env->ExceptionOccurred();
  if (failure == nullptr) return {};
  // This has to come before the lookups below: JNI allows few calls while an exception is pending.
  env->ExceptionClear();
  std::string text = "unknown Java exception";
  jclass type = env->GetObjectClass(failure);
  const jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  if (toString != nullptr) {
    auto described = static_cast<jstring>(env->CallObjectMethod(failure, toString));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();  // describing it failed too: keep the generic text
    } else if (described != nullptr) {
      text = FromJavaString(env, described);
      env->DeleteLocalRef(described);
    }
  } else {
    // The failed GetMethodID left an exception of its own.
    env->ExceptionClear();
  }
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(failure);
  return text;
}

}  // namespace platform::jni
