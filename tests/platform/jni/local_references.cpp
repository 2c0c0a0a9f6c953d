// Local references counted as the thread roots of a heap walk that visits no object.
#include "tests/platform/jni/local_references.h"

namespace platform::jni::testing {
namespace {

// The tag that marks the counting thread's Thread object, so its roots tell from other threads'.
constexpr jlong COUNTING_THREAD_TAG = 0x10ca1;

jint JNICALL CountLocalRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong /*classTag*/,
                            jlong /*referrerClassTag*/, jlong /*size*/, jlong* /*tag*/, jlong* /*referrerTag*/,
                            jint /*length*/, void* count) {
  if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info != nullptr && info->jni_local.thread_tag == COUNTING_THREAD_TAG) {
    ++*static_cast<int*>(count);
  }
  return 0;  // the roots only: follow no reference out of them
}

}  // namespace

std::optional<LocalReferenceCounter> LocalReferenceCounter::Make(JavaVM* vm, std::string& why) {
  jvmtiEnv* tools = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&tools), JVMTI_VERSION_1_2) != JNI_OK) {
    why = "the JVM offers no tool interface (JVMTI 1.2)";
    return std::nullopt;
  }
  jvmtiCapabilities wanted{};
  wanted.can_tag_objects = 1;
  if (const jvmtiError error = tools->AddCapabilities(&wanted); error != JVMTI_ERROR_NONE) {
    why = "the JVM's tool interface cannot tag objects (error " + std::to_string(error) + ")";
    tools->DisposeEnvironment();
    return std::nullopt;
  }
  return LocalReferenceCounter(tools);
}

int LocalReferenceCounter::Held(JNIEnv* env) const {
  jthread self = nullptr;
  if (tools_->GetCurrentThread(&self) != JVMTI_ERROR_NONE) return -1;
  const jvmtiError tagged = tools_->SetTag(self, COUNTING_THREAD_TAG);
  env->DeleteLocalRef(self);  // not to be counted itself
  if (tagged != JVMTI_ERROR_NONE) return -1;
  jvmtiHeapCallbacks callbacks{};
  callbacks.heap_reference_callback = CountLocalRoot;
  int count = 0;
  if (tools_->FollowReferences(0, nullptr, nullptr, &callbacks, &count) != JVMTI_ERROR_NONE) return -1;
  return count;
}

}  // namespace platform::jni::testing
