// Finding or starting the process's JVM, and loading the JVM's library for that: the game does not
// link it, so desktop play starts where no JDK is installed.
#include "platform/jni/embedded_jvm.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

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
namespace {

// The two entry points of the JVM's library that the game calls; everything else goes through the
// JavaVM and JNIEnv function tables.
struct JvmLibrary {
  jint (*getCreatedJavaVMs)(JavaVM**, jsize, jsize*) = nullptr;
  jint (*createJavaVM)(JavaVM**, void**, void*) = nullptr;
};

// The library a JVM of this process already holds (one that loaded the game's library, as a
// phone's does), else the JDK's that JAVA_HOME names, else the one the game was built against.
// Loaded once and kept: a process holds one JVM in its whole life.
const JvmLibrary* LoadJvmLibrary(std::string& error) {
  static JvmLibrary loaded;
  if (loaded.createJavaVM != nullptr) return &loaded;
  std::string path = "libjvm.so";
  std::string why;
  void* library = engine::LoadSharedLibrary(path, why, /*ifLoaded=*/true);
  if (library == nullptr) {
    const char* home = std::getenv("JAVA_HOME");
    path = home != nullptr && *home != '\0' ? std::string(home) + "/lib/server/libjvm.so" : QUINTARA_JVM_LIBRARY;
    library = engine::LoadSharedLibrary(path, why);
  }
  if (library == nullptr) {
    error = "cannot load the JVM from " + path + ": " + why + " (--sdk jvm needs a JDK; JAVA_HOME names which)";
    return nullptr;
  }
  JvmLibrary entry;
  if (!engine::TakeFunction(library, "JNI_GetCreatedJavaVMs", entry.getCreatedJavaVMs, why) ||
      !engine::TakeFunction(library, "JNI_CreateJavaVM", entry.createJavaVM, why)) {
    error = path + " is no JVM: " + why;
    return nullptr;
  }
  loaded = entry;
  return &loaded;
}

}  // namespace

JavaVM* ProcessJvm(const JvmDesc& desc, std::string& error) {
  static std::mutex starting;  // two threads asking at once start one JVM
  const std::lock_guard lock(starting);
  const JvmLibrary* jvm = LoadJvmLibrary(error);
  if (jvm == nullptr) return nullptr;
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (jvm->getCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) {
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
  const jint created = jvm->createJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (created != JNI_OK) {
    error = "the JVM did not start (JNI error " + std::to_string(created) + ")";
    return nullptr;
  }
  engine::log::Info("jni: a JVM runs in this process, class path {}", desc.classPath);
  return vm;
}

}  // namespace platform::jni
