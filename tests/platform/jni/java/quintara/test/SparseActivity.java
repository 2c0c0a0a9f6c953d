// An activity that lacks most of the SDK's methods and gets others wrong, to see that the game's
// calls fail safely: no getVideoFlag at all, shakePhone with a long instead of an int, an exit
// that throws, and logout support that it denies.
package quintara.test;

public class SparseActivity {
  public int exits = 0;
  public int shakes = 0;

  public void exit() {
    ++exits;
    throw new UnsupportedOperationException("exit is not allowed here");
  }
  public void shakePhone(long tm) { ++shakes; }
  public boolean isSupportLogout() { return false; }
  public boolean isSupportAccountCenter() { throw new IllegalStateException("account centre broke"); }
  public String getDownloadUrl() { return "https://example.com/\u00e9\uD83D\uDE00"; }
}
