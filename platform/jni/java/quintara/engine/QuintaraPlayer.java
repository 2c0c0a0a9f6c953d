// The engine's Java player class: it holds the running activity, which the game's SDK calls go to,
// and carries the game's native methods.
package quintara.engine;

public final class QuintaraPlayer {
  // Read once when the game connects; any object with the activity's methods serves.
  public static Object currentActivity = new StandInActivity();

  // Queues a message (object name, method name, text) for the game's main thread. Callable from
  // any thread; a null text arrives as an empty one.
  public static native void sendMessage(String objectName, String methodName, String text);

  // Runs the game on this JVM with the command line `args` and returns its exit code; bound when
  // the game's library is loaded into a JVM (System.loadLibrary("quintara_jni")).
  public static native int runGame(String[] args);

  private QuintaraPlayer() {}
}
