// Activity calls through JNI: signatures from the argument types, one local frame per call, Java
// failures cleared and logged.
#include "platform/jni/jni_activity.h"

#include <array>

#include "engine/core/log.h"
#include "platform/jni/java_failure.h"
#include "platform/jni/jni_text.h"
#include "platform/jni/player_class.h"

namespace platform::jni {
namespace {

// Calls methods of the Java activity held in a static field of the player class. Create reads that
// field and keeps global references to the activity and its class. Call, CallFlag and CallText
// each hand Invoke a result type, a fallback and the JNI call to make; Invoke derives the
// signature from the arguments, so a text and an int with no result give (Ljava/lang/String;I)V. A
// failure ends as one log line and the fallback.
std::string Signature(std::span<const engine::ActivityArg> args, std::string_view resultType) {
  std::string signature = "(";
  for (const engine::ActivityArg& arg : args) {
    if (std::holds_alternative<std::string_view>(arg)) {
      signature += "Ljava/lang/String;";
    } else if (std::holds_alternative<int32_t>(arg)) {
      signature += 'I';
    } else {
      signature += 'D';
    }
  }
  signature += ')';
  signature += resultType;
  return signature;
}

}  // namespace

// `error` must be empty on entry, because the check after the field is read takes any text in it
// as failure.
std::unique_ptr<JniActivity> JniActivity::Create(JavaVM* vm, JNIEnv* env, jclass player, std::string& error) {
  jobject activity = nullptr;
  const jfieldID field = env->GetStaticFieldID(player, ACTIVITY_FIELD, ACTIVITY_FIELD_TYPE);
  if (field == nullptr) {
    error = std::string("no static field ") + ACTIVITY_FIELD + " of type " + ACTIVITY_FIELD_TYPE + " on " +
            PLAYER_CLASS + ": " + TakeJavaFailure(env);
  } else {
    activity = env->GetStaticObjectField(player, field);
    if (const std::string failure = TakeJavaFailure(env); !failure.empty()) {
      error = "reading " + std::string(ACTIVITY_FIELD) + " failed: " + failure;  // its class failed to initialise
    } else if (activity == nullptr) {
      error = std::string(PLAYER_CLASS) + "." + ACTIVITY_FIELD + " holds no activity";
    }
  }
  if (!error.empty()) {
    if (activity != nullptr) env->DeleteLocalRef(activity);
    return nullptr;
  }
  jclass type = env->GetObjectClass(activity);
  // Local references end with the native call and are valid on one thread only; the global ones
  // outlive both. Methods are looked up on the activity's actual class, so those of a subclass are
  // found too.
  std::unique_ptr<JniActivity> bridge(
      new JniActivity(vm, env->NewGlobalRef(activity), static_cast<jclass>(env->NewGlobalRef(type))));
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
  return bridge;
}

// Goes through Env because the last owner may be on a thread the JVM does not know yet.
JniActivity::~JniActivity() {
  if (JNIEnv* env = Env()) {
    env->DeleteGlobalRef(activityClass_);
    env->DeleteGlobalRef(activity_);
  }
}

// A JNIEnv belongs to one thread, so it is asked for on each call and not stored. A thread
// attached here is a daemon, which does not hold up the JVM's shutdown.
JNIEnv* JniActivity::Env() const {
  JNIEnv* env = nullptr;
  const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got == JNI_EDETACHED && vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
    return env;
  }
  engine::log::Error("activity call: this thread cannot reach the JVM ({})", got);
  return nullptr;
}

// The key is name and signature together, as in show(I)V, which keeps overloads apart. A failed
// lookup is not cached and leaves its exception pending for Invoke to take.
jmethodID JniActivity::Method(JNIEnv* env, std::string_view name, const std::string& signature) {
  std::string key(name);
  key += signature;
  if (const auto found = methods_.find(key); found != methods_.end()) return found->second;
  const jmethodID id = env->GetMethodID(activityClass_, std::string(name).c_str(), signature.c_str());
  if (id != nullptr) methods_.emplace(std::move(key), id);
  return id;
}

template <class R, class F>
R JniActivity::Invoke(std::string_view method, std::span<const engine::ActivityArg> args, std::string_view resultType,
                      R fallback, F&& invoke) {
  // Checked first because the arguments go into an array of MAX_ARGS values.
  if (args.size() > MAX_ARGS) {
    engine::log::Error("activity call {}: {} arguments, at most {} are passed", method, args.size(), MAX_ARGS);
    return fallback;
  }
  JNIEnv* env = Env();
  if (env == nullptr) return fallback;
  const std::string signature = Signature(args, resultType);
  // Room for the arguments' strings, a result and an exception with its text.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != 0) {
    // A failed push leaves no frame to pop, only an exception to clear.
    engine::log::Error("activity call {}{} failed: {}", method, signature, TakeJavaFailure(env));
    return fallback;
  }
  R result = fallback;
  std::string failure;
  const jmethodID id = Method(env, method, signature);
  if (id == nullptr) {
    failure = TakeJavaFailure(env);
  } else {
    // A jvalue is a union, so the member set for each argument must agree with the letter
    // Signature chose for it.
    std::array<jvalue, MAX_ARGS> values{};
    for (size_t i = 0; i < args.size() && failure.empty(); ++i) {
      if (const auto* text = std::get_if<std::string_view>(&args[i])) {
        values[i].l = NewJavaString(env, *text);
        // Stops the loop, since no further JNI call may be made for a method that will not run.
        if (values[i].l == nullptr) failure = TakeJavaFailure(env);
      } else if (const auto* number = std::get_if<int32_t>(&args[i])) {
        values[i].i = *number;
      } else {
        values[i].d = std::get<double>(args[i]);
      }
    }
    if (failure.empty()) {
      // The answer means nothing if the method threw, so it replaces the fallback only once no
      // exception is found.
      R answer = invoke(env, id, values.data());
      failure = TakeJavaFailure(env);
      if (failure.empty()) result = std::move(answer);
    }
  }
  // Releases the argument strings and any object returned; `result` and `failure` are C++ values
  // by now and outlive the frame.
  env->PopLocalFrame(nullptr);
  if (!failure.empty()) engine::log::Error("activity call {}{} failed: {}", method, signature, failure);
  return result;
}

void JniActivity::Call(std::string_view method, std::span<const engine::ActivityArg> args) {
  // Invoke needs a result to carry, so a void call passes a bool that is dropped.
  Invoke(method, args, "V", false, [this](JNIEnv* env, jmethodID id, const jvalue* values) {
    env->CallVoidMethodA(activity_, id, values);
    return true;
  });
}

// False can also mean that the call failed; only the log tells the two apart.
bool JniActivity::CallFlag(std::string_view method, std::span<const engine::ActivityArg> args) {
  return Invoke(method, args, "Z", false, [this](JNIEnv* env, jmethodID id, const jvalue* values) {
    return env->CallBooleanMethodA(activity_, id, values) == JNI_TRUE;
  });
}

std::string JniActivity::CallText(std::string_view method, std::span<const engine::ActivityArg> args) {
  return Invoke(method, args, "Ljava/lang/String;", std::string(),
                [this](JNIEnv* env, jmethodID id, const jvalue* values) {
                  auto text = static_cast<jstring>(env->CallObjectMethodA(activity_, id, values));
                  // Reading the string makes further JNI calls, which are not allowed while an
                  // exception is pending. It is left pending here for Invoke to take and log.
                  if (env->ExceptionCheck()) return std::string();
                  return FromJavaString(env, text);  // the local frame releases `text`
                });
}

}  // namespace platform::jni
