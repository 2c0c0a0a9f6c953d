// The contract with the Java side: the engine's player class, the static field that holds the
// running activity, and the native method through which Java sends messages to the game.
//
//   package quintara.engine;
//   public final class QuintaraPlayer {
//     public static Object currentActivity;
//     public static native void sendMessage(String objectName, String methodName, String text);
//   }
#pragma once

namespace platform::jni {

inline constexpr const char* PLAYER_CLASS = "quintara/engine/QuintaraPlayer";
inline constexpr const char* ACTIVITY_FIELD = "currentActivity";
inline constexpr const char* ACTIVITY_FIELD_TYPE = "Ljava/lang/Object;";
inline constexpr const char* MESSAGE_METHOD = "sendMessage";
inline constexpr const char* MESSAGE_METHOD_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace platform::jni
