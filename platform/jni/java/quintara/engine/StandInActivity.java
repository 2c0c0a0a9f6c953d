// The publisher SDK's activity on desktop play and in tests: it records every call with its
// arguments, answers the flag queries as it is told (videos available by default), can be told to
// throw in a method, and answers the requests that have answers (the SDK's start, login, video,
// payment, gift code, ranking) with the SDK's messages, sent from a thread of its own. Its start
// is reported once the game first shows the banner, which the game does right after it made its
// receiver of the SDK's messages.
package quintara.engine;

import java.util.ArrayDeque;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

public class StandInActivity {
  public static final String RECEIVER = "(zqssdk_callback)";
  // The newest calls are kept; a long run forgets the oldest.
  public static final int MAX_KEPT_CALLS = 1024;

  private final Map<String, Boolean> flags = new ConcurrentHashMap<>();
  private final Set<String> throwing = ConcurrentHashMap.newKeySet();
  private final ArrayDeque<String[]> calls = new ArrayDeque<>();
  private long callCount = 0;
  private volatile int videoResult = 1;
  private volatile boolean answering = true;
  private boolean started = false;
  private int orders = 0;

  public StandInActivity() {
    flags.put("getVideoFlag", true);
    flags.put("isSupportExit", true);
  }

  // [SECTION] settings and the record, for tests and tools
  public void setFlag(String method, boolean value) { flags.put(method, value); }
  public void throwIn(String method) { throwing.add(method); }
  public void setVideoResult(int result) { videoResult = result; }
  // Off: requests get no answer (an SDK that never replies).
  public void setAnswering(boolean on) { answering = on; }

  // Each call as its method name followed by its arguments, each written as its Java type's
  // letter, a colon and the value: "S:text", "I:2", "D:1.5", "S:null" for a null text.
  public synchronized String[][] takeCalls() {
    String[][] taken = calls.toArray(new String[0][]);
    calls.clear();
    return taken;
  }
  public synchronized long callCount() { return callCount; }

  // [SECTION] the record and the answers
  private void record(String method, Object... args) {
    boolean first = false;
    synchronized (this) {
      ++callCount;
      String[] call = new String[args.length + 1];
      call[0] = method;
      for (int i = 0; i < args.length; ++i) call[i + 1] = describe(args[i]);
      if (calls.size() == MAX_KEPT_CALLS) calls.removeFirst();
      calls.addLast(call);
      if (method.equals("showBanner") && !started) {
        first = true;
        started = true;
      }
    }
    if (first) answer("OnInitSuc", "");
    if (throwing.contains(method)) throw new IllegalStateException(method + " failed in the stand-in");
  }

  private static String describe(Object arg) {
    if (arg instanceof Integer) return "I:" + arg;
    if (arg instanceof Double) return "D:" + arg;
    return "S:" + arg;
  }

  private boolean flag(String method) {
    Boolean value = flags.get(method);
    return value != null && value;
  }

  private void answer(String method, String text) {
    if (!answering) return;
    Thread sender = new Thread(() -> QuintaraPlayer.sendMessage(RECEIVER, method, text), "sdk stand-in answer");
    sender.setDaemon(true);
    sender.start();
  }

  // [SECTION] the SDK's activity methods
  public void login() {
    record("login");
    answer("OnLoginSuc", "{\"isSuc\":true,\"isSwitchAccount\":false,\"userID\":\"1\",\"sdkUserID\":\"stand-in\","
        + "\"username\":\"player\",\"sdkUsername\":\"player\",\"token\":\"stand-in-token\"}");
  }
  public void showBanner() { record("showBanner"); }
  public void showInters() { record("showInters"); }
  public void showSplash() { record("showSplash"); }
  public void showVideo() {
    record("showVideo");
    answer("OnPlayVideoSuc", "{\"videoResult\":" + videoResult + "}");
  }
  public void hideBanner() { record("hideBanner"); }
  public boolean getIntersFlag() { record("getIntersFlag"); return flag("getIntersFlag"); }
  public boolean getSplashFlag() { record("getSplashFlag"); return flag("getSplashFlag"); }
  public boolean getVideoFlag() { record("getVideoFlag"); return flag("getVideoFlag"); }
  public boolean getRateFlag() { record("getRateFlag"); return flag("getRateFlag"); }
  public void logout() { record("logout"); }
  public void showAccountCenter() { record("showAccountCenter"); }
  public void submitExtraData(String data) { record("submitExtraData", data); }
  public void exit() { record("exit"); }
  public void pay(String data) {
    record("pay", data);
    int order;
    synchronized (this) { order = ++orders; }
    answer("OnPaySuc", "{\"payResult\":0,\"productId\":1,\"orderID\":\"stand-in-" + order + "\"}");
  }
  public boolean isSupportExit() { record("isSupportExit"); return flag("isSupportExit"); }
  public boolean isSupportAccountCenter() { record("isSupportAccountCenter"); return flag("isSupportAccountCenter"); }
  public boolean isSupportLogout() { record("isSupportLogout"); return flag("isSupportLogout"); }
  public void OnRate() { record("OnRate"); }
  public void nativeLog(String str) { record("nativeLog", str); }
  public void shareToApp(String data) { record("shareToApp", data); }
  public void startLevel(String num) { record("startLevel", num); }
  public void finishLevel(String num) { record("finishLevel", num); }
  public boolean getElectFlag() { record("getElectFlag"); return flag("getElectFlag"); }
  public void showElect(String partName) { record("showElect", partName); }
  public void getDownloadUrl(String partID) { record("getDownloadUrl", partID); }
  public void pushMsg(String ticker, String title, String content) { record("pushMsg", ticker, title, content); }
  public void setPropDeliveredComplete(String orderId) { record("setPropDeliveredComplete", orderId); }
  public void failLevel(String num) { record("failLevel", num); }
  public void userUseBoosterInfo(String item, int num, double price) { record("userUseBoosterInfo", item, num, price); }
  public void userBuyBoosterInfo(String item, int num, double price) { record("userBuyBoosterInfo", item, num, price); }
  public void userCustomEvent(String eventName) { record("userCustomEvent", eventName); }
  public void exchangeGift(String code) {
    record("exchangeGift", code);
    answer("OnGetGiftInfo", "{\"propNumber\":0,\"msg\":\"stand-in gift\",\"propType\":\"gem\"}");
  }
  public void setUserInfo(String level, String buff, String coin) { record("setUserInfo", level, buff, coin); }
  public void shakePhone(int tm) { record("shakePhone", tm); }
  public void uploadRankInfo(String name, String type, int level) { record("uploadRankInfo", name, type, level); }
  public void getRankInfos() {
    record("getRankInfos");
    answer("OnGetRankInfo", "[]");
  }
}
