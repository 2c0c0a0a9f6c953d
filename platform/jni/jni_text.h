// Java strings to and from the engine's UTF-8, always through UTF-16 (never through JNI's "modified
// UTF-8", which splits characters outside the basic plane and writes NUL as two bytes), so any
// text, emoji included, crosses intact.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace platform::jni {

// A new local reference; null (with a Java exception pending) when the JVM is out of memory.
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// The text of `text`; empty for a null reference.
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace platform::jni
