// Finding or starting the process's JVM.
#include "platform/jni/embedded_jvm.h"

#include <mutex>

#include "engine/core/log.h"

// In the AddressSanitizer build: the JVM handles SIGSEGV itself (its null checks and safepoints
// are faults it expects), so the sanitizer leaves that signal to it; and what the JVM holds for
// the life of the process (class data, code blobs, JNI ids) is not reported as leaked.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet.so\n";
}
#endif

namespace platform::jni {

JavaVM* ProcessJvm(const JvmDesc& desc, std::string& error) {
  static std::mutex starting;  // two threads asking at once start one JVM
  const std::lock_guard lock(starting);
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED &&
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
      error = "cannot attach this thread to the running JVM";
      return nullptr;
    }
    return vm;
  }
  std::vector<std::string> texts = {"-Djava.class.path=" + desc.classPath,
                                    // Ctrl+C, SIGTERM and SIGHUP stay the game's, which saves before it ends.
                                    "-Xrs"};
  texts.insert(texts.end(), desc.extra.begin(), desc.extra.end());
  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  const jint created = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (created != JNI_OK) {
    error = "the JVM did not start (JNI error " + std::to_string(created) + ")";
    return nullptr;
  }
  engine::log::Info("jni: a JVM runs in this process, class path {}", desc.classPath);
  return vm;
}

}  // namespace platform::jni
