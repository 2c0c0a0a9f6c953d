// A JVM that someone else started loads the game's library and runs the game on its own activity,
// as a phone does: args[0] is the library's path. Exits 0 when the game ran and its SDK calls and
// the answers to them crossed over JNI.
package quintara.test;

import quintara.engine.QuintaraPlayer;
import quintara.engine.StandInActivity;

public final class LoadedGame {
  public static void main(String[] args) {
    StandInActivity activity = new StandInActivity();
    QuintaraPlayer.currentActivity = activity;
    System.load(args[0]);
    int code = QuintaraPlayer.runGame(
        new String[] {"--headless", "--autoplay", "--seconds", "300", "--until-score", "3", "--quiet"});
    boolean banner = false, video = false, event = false, login = false;
    for (String[] call : activity.takeCalls()) {
      banner |= call[0].equals("showBanner");
      video |= call[0].equals("getVideoFlag");
      event |= call[0].equals("userCustomEvent") && call[1].equals("S:level_1");
      login |= call[0].equals("login");  // the answer to the SDK's start came back through the game
    }
    System.out.println("exit " + code + ", calls " + activity.callCount() + ", banner " + banner + ", video "
        + video + ", event " + event + ", login " + login);
    System.exit(code == 0 && banner && video && event && login ? 0 : 1);
  }
}
