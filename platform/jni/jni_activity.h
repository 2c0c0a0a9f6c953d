// The activity calls on a JVM: each call is a Java method call on the running activity, found by
// name and by the Java types of its arguments (String, int, double) on the activity object's own
// class. Every call runs in its own local frame, so no local reference outlives it, and a Java
// exception it raises is cleared and logged at error level.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/activity_bridge.h"

namespace platform::jni {

class JniActivity final : public engine::ActivityBridge {
 public:
  // Reads the activity once from the static field of `player` (the player class, found by the
  // caller on this thread's `env`, which keeps its handle) and holds it as a global reference. Null,
  // with `error` said, when the field or the activity is missing.
  static std::unique_ptr<JniActivity> Create(JavaVM* vm, JNIEnv* env, jclass player, std::string& error);
  ~JniActivity() override;
  JniActivity(const JniActivity&) = delete;
  JniActivity& operator=(const JniActivity&) = delete;

  void Call(std::string_view method, std::span<const engine::ActivityArg> args) override;
  bool CallFlag(std::string_view method, std::span<const engine::ActivityArg> args) override;
  std::string CallText(std::string_view method, std::span<const engine::ActivityArg> args) override;

  // Arguments one call takes at most: the SDK's methods take three.
  static constexpr size_t MAX_ARGS = 8;

 private:
  JniActivity(JavaVM* vm, jobject activity, jclass activityClass)
      : vm_(vm), activity_(activity), activityClass_(activityClass) {}
  // The calling thread's environment, attaching the thread when it is not yet; null (logged) when
  // the VM refuses.
  JNIEnv* Env() const;
  // The method of that name and signature on the activity's class; null with a Java exception
  // pending when there is none.
  jmethodID Method(JNIEnv* env, std::string_view name, const std::string& signature);
  // Calls `method` with `args` as a method returning `resultType` (a JNI type letter or class),
  // handing the call to `invoke(env, id, values)`; `fallback` when anything fails.
  template <class R, class F>
  R Invoke(std::string_view method, std::span<const engine::ActivityArg> args, std::string_view resultType, R fallback,
           F&& invoke);

  JavaVM* vm_;
  jobject activity_;                                    // global reference
  jclass activityClass_;                                // global reference to the activity object's own class
  std::unordered_map<std::string, jmethodID> methods_;  // by name and signature, found ones only
};

}  // namespace platform::jni
