// The native message method and the queue it posts to.
#include "platform/jni/jni_messages.h"

#include <mutex>

#include "engine/core/log.h"
#include "platform/jni/java_failure.h"
#include "platform/jni/jni_text.h"
#include "platform/jni/player_class.h"

namespace platform::jni {
namespace {

// Carries messages from Java to the engine's queue. RegisterMessageMethod binds SendMessage to the
// player class, and SetMessageTarget separately names the queue that receives. Both SendMessage
// and SetMessageTarget go through one process-wide target under its mutex, as Java may call from
// any of its threads. With no queue set, a message is logged and dropped.
struct MessageTarget {
  std::mutex mutex;  // held while posting, so the target cannot go meanwhile
  engine::MessageQueue* queue = nullptr;
};

MessageTarget& Target() {
  static MessageTarget target;
  return target;
}

void JNICALL SendMessage(JNIEnv* env, jclass /*player*/, jstring objectName, jstring methodName, jstring text) {
  if (objectName == nullptr || methodName == nullptr) {
    engine::log::Error("message from Java without {}: dropped",
                       objectName == nullptr ? "an object name" : "a method name");
    return;
  }
  // Each UTF-16 unit is a byte at least in UTF-8: one over the limit in units is over it in bytes,
  // and is refused before it is copied.
  const jsize units = env->GetStringLength(objectName) + env->GetStringLength(methodName) +
                      (text != nullptr ? env->GetStringLength(text) : 0);
  if (static_cast<size_t>(units) > engine::MessageQueue::MAX_MESSAGE_BYTES) {
    engine::log::Error("message from Java of {} characters, over the limit of {} bytes: refused", units,
                       engine::MessageQueue::MAX_MESSAGE_BYTES);
    return;
  }
  std::string object = FromJavaString(env, objectName);
  std::string method = FromJavaString(env, methodName);
  std::string body = FromJavaString(env, text);
  MessageTarget& target = Target();
  const std::lock_guard lock(target.mutex);
  if (target.queue == nullptr) {
    engine::log::Error("message {}.{} from Java: no world listens, dropped", engine::log::Prefix(object),
                       engine::log::Prefix(method));
    return;
  }
  target.queue->Post(std::move(object), std::move(method), std::move(body));
}

}  // namespace

bool RegisterMessageMethod(JNIEnv* env, jclass player, std::string& error) {
  const JNINativeMethod methods[] = {
      {const_cast<char*>(MESSAGE_METHOD), const_cast<char*>(MESSAGE_METHOD_SIGNATURE),
       reinterpret_cast<void*>(&SendMessage)},
  };
  if (env->RegisterNatives(player, methods, 1) == 0) return true;
  error = std::string("cannot bind ") + PLAYER_CLASS + "." + MESSAGE_METHOD + MESSAGE_METHOD_SIGNATURE + ": " +
          TakeJavaFailure(env);
  return false;
}

// Pass null before destroying the queue: once this returns, no post to the former queue is still
// running and none can start.
void SetMessageTarget(engine::MessageQueue* queue) {
  MessageTarget& target = Target();
  const std::lock_guard lock(target.mutex);
  target.queue = queue;
}

}  // namespace platform::jni
