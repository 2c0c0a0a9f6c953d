// Java strings by their UTF-16 units.
#include "platform/jni/jni_text.h"

#include "engine/core/utf.h"

namespace platform::jni {

// Both directions go through a UTF-16 buffer whose units are handed to JNI as jchars, with lengths
// counted in units.
jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
  const std::u16string utf16 = engine::Utf8ToUtf16(utf8);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::string FromJavaString(JNIEnv* env, jstring text) {
  if (text == nullptr) return {};
  // Counts UTF-16 units, not characters: an "a" followed by one emoji gives 3.
  const jsize length = env->GetStringLength(text);
  std::u16string utf16(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
  return engine::Utf16ToUtf8(utf16);
}

}  // namespace platform::jni
