// The Java side of the message facility: the player class's native sendMessage(object, method,
// text) queues the message for the main thread of the world that listens. Callable from any Java
// thread; a null text arrives as an empty one.
#pragma once

#include <jni.h>

#include <string>

#include "engine/core/messages.h"

namespace platform::jni {

// Binds sendMessage on the player class (`player`, a class of that name); false with `error` said.
bool RegisterMessageMethod(JNIEnv* env, jclass player, std::string& error);

// The queue messages go to; null stops the delivery (messages are then logged and dropped). The
// app clears it before its world ends, so no Java thread posts into a queue that has gone.
void SetMessageTarget(engine::MessageQueue* queue);

}  // namespace platform::jni
