// Counts the JNI local references a thread holds, through the JVM's tool interface (JVMTI): its
// heap walk reports every live local reference as a root of the thread that holds it. A count
// asked of the JVM itself, so it does not hang on the wording of -Xcheck:jni's warnings, which
// JDK updates change or drop.
#pragma once

#include <jni.h>
#include <jvmti.h>

#include <optional>
#include <string>

namespace platform::jni::testing {

class LocalReferenceCounter {
 public:
  // Empty, with `why` said, when the JVM offers no tool interface or cannot tag objects.
  static std::optional<LocalReferenceCounter> Make(JavaVM* vm, std::string& why);
  // The local references (to live objects) that the calling thread holds, in all its local
  // frames; -1 when the JVM refuses the walk.
  int Held(JNIEnv* env) const;

 private:
  explicit LocalReferenceCounter(jvmtiEnv* tools) : tools_(tools) {}
  jvmtiEnv* tools_;
};

}  // namespace platform::jni::testing
