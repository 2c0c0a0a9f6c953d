// The game's side of the contract on a JVM: the native message method bound on the player class,
// and the activity read from it.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "platform/jni/jni_activity.h"

namespace platform::jni {

// Null, with `error` said, when the player class, its message method or its activity is missing.
std::unique_ptr<JniActivity> ConnectPlayer(JavaVM* vm, std::string& error);

}  // namespace platform::jni
