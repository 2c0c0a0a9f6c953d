// The test process's one JVM, started on first use with the player class, the stand-in activity
// and the test classes on its class path, and with JNI's own checks on (-Xcheck:jni), which report
// misuse on the process's standard output. Helpers to drive the Java side from a test.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace platform::jni::testing {

JavaVM* TestJvm();
JNIEnv* TestEnv();

// A new object of `className` (slashes, no-argument constructor), made the player's current
// activity; a global reference the caller releases with DeleteGlobalRef.
jobject MakeCurrentActivity(const char* className);
// Sets the player's current activity to `activity` (null allowed).
void SetCurrentActivity(jobject activity);

// The calls a stand-in activity recorded since the last take: method name, then each argument as
// "S:text", "I:2", "D:1.5".
std::vector<std::vector<std::string>> TakeCalls(jobject activity);
// Calls a void method of one String or boolean or int argument on `object`.
void CallVoid(jobject object, const char* method, const char* signature, jvalue arg);
int IntField(jobject object, const char* field);

// What the process wrote to the file descriptor `fd` while `run` ran, kept from the terminal:
// standard output holds the JVM's JNI check warnings, standard error the game's log.
template <class F>
std::string OutputDuring(int fd, F&& run);
int BeginCapture(int fd, FILE*& file);
std::string EndCapture(int fd, int savedFd, FILE* file);

template <class F>
std::string OutputDuring(int fd, F&& run) {
  FILE* file = nullptr;
  const int saved = BeginCapture(fd, file);
  run();
  return EndCapture(fd, saved, file);
}

}  // namespace platform::jni::testing
