// A Java exception that a JNI call left pending: cleared, and described by its own text, so every
// failing call into Java is one error line and never a pending exception for the next call.
#pragma once

#include <jni.h>

#include <string>

namespace platform::jni {

// Clears the pending exception, if any, and returns its text (its toString()); empty when none was
// pending.
std::string TakeJavaFailure(JNIEnv* env);

}  // namespace platform::jni
