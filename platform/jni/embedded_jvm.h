// The process's JVM: the one already running in the process (one that loaded the game's library,
// as a phone does), or else a new one embedded here on the given class path. A process can hold
// one JVM in its whole life, so it is never destroyed; it ends with the process.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace platform::jni {

struct JvmDesc {
  std::string classPath;           // of a new JVM; a running one keeps its own
  std::vector<std::string> extra;  // more options of a new JVM (-Xcheck:jni in tests)
};

// Null, with `error` said, when no JVM runs and none can be started. The calling thread is
// attached to the JVM.
JavaVM* ProcessJvm(const JvmDesc& desc, std::string& error);

}  // namespace platform::jni
