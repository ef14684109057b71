package com.verolith.pelmora;

import java.io.FileInputStream;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.regex.Pattern;

/**
 * Drives the bridge in a real JVM: calls the exports as the shell does, calls
 * the ObjCalls operations through NativeProbe as the game does, and checks
 * what crossed the boundary each way. "full" runs against a shell with every
 * static method; "bare" against one with none.
 */
public final class Harness {
  private static void check(String what, Object expected, Object actual) {
    Checks.check(what, expected, actual);
  }

  private static void calls(String what, String... expected) {
    check(what, Arrays.asList(expected), CallLog.take());
  }

  private static String repeat(char c, int count) {
    return String.valueOf(c).repeat(count);
  }

  public static void main(String[] args) throws Exception {
    try (FileInputStream in = new FileInputStream(System.getProperty("pelmora.settings"))) {
      System.getProperties().load(in);  // the build settings the exports must return
    }
    System.loadLibrary("pelmora_bridge_test");
    if (args.length == 1 && args[0].equals("full")) full();
    else if (args.length == 1 && args[0].equals("bare")) bare();
    else throw new IllegalArgumentException("usage: Harness full|bare");
    // Still usable: plain Java and a native call work after everything above.
    check("JVM usable afterwards", "ok", new StringBuilder("o").append('k').toString());
    check("natives usable afterwards", System.getProperty("pelmora.unityads"), MainActivity.GetUnityAdsID());
    Checks.finish(args[0]);
  }

  private static void startState() {
    check("no products right after start", 0, NativeProbe.productsCount());
    check("no payment yet", 0, NativeProbe.paymentState());
    check("no package name yet", "", NativeProbe.packageName());
    check("banner hidden at start", false, NativeProbe.bannerIsVisible());
  }

  private static void configuration() {
    check("ChartBoost id", System.getProperty("pelmora.chartboost.id"), MainActivity.GetChartBoostAppID());
    check("ChartBoost signature", System.getProperty("pelmora.chartboost.sign"), MainActivity.GetChartBoostSign());
    check("UnityAds id", System.getProperty("pelmora.unityads"), MainActivity.GetUnityAdsID());
    check("AdMob app id", System.getProperty("pelmora.admob.app"), MainActivity.GetAdmobAppID());
    check("AdMob full-screen id", System.getProperty("pelmora.admob.fs"), MainActivity.GetAdmobFS());
    check("AdMob reward id", System.getProperty("pelmora.admob.reward"), MainActivity.GetAdmobReward());
    check("AdMob id", System.getProperty("pelmora.admob.id"), MainActivity.GetAdmobID());
    check("reward videos on", true, MainActivity.GetRewardVideoEnabled());
    check("interstitials on", true, MainActivity.GetInterstitialEnabled());
    check("product identifiers",
        Arrays.asList("pelmora_30_hints", "pelmora_70_hints", "pelmora_120_hints", "pelmora_170_hints",
            "pelmora_220_hints"),
        Arrays.asList(MainActivity.GetProductID()));
  }

  private static void full() throws Exception {
    startState();
    NativeProbe.setClock(1000);
    MainActivity.onCreate("com.verolith.pelmora");
    calls("onCreate reaches the shell", "onGetProducts", "onAdmobInit(8,0,false)", "onADS_Init");
    check("package name", "com.verolith.pelmora", NativeProbe.packageName());
    configuration();  // GetChartBoostAppID restarts the interstitial clock at 1000 too
    interstitials();
    rewardsBannerAndLinks();
    products();
    payments();
    longTexts();
    concurrentExports();
    check("a new native thread is attached", 1, reward(1));
  }

  private static int reward(int answer) {
    MainActivity.hasReward = answer;
    int ready = NativeProbe.rewardReadyFromNewThread();
    CallLog.take();
    return ready;
  }

  private static void interstitials() {
    MainActivity.hasCache = 1;
    NativeProbe.setClock(1119);
    NativeProbe.showInterstitial(120);
    calls("119 s after the start: nothing");
    NativeProbe.setClock(1120);
    NativeProbe.showInterstitial(120);
    calls("120 s after the start: shown", "onCB_HasCache", "onCB_Show");
    NativeProbe.setClock(1239);
    NativeProbe.showInterstitial(120);
    calls("119 s after the last one: nothing");
    MainActivity.hasCache = 0;
    NativeProbe.setClock(1240);
    NativeProbe.showInterstitial(120);
    calls("nothing loaded: asked, not shown", "onCB_HasCache");
    MainActivity.hasCache = 1;
    NativeProbe.setClock(1241);
    NativeProbe.showInterstitial(120);
    calls("an unshown advert does not restart the clock", "onCB_HasCache", "onCB_Show");
    NativeProbe.setClock(2000);
    MainActivity.GetChartBoostAppID();
    NativeProbe.setClock(2119);
    NativeProbe.showInterstitial(120);
    calls("asking for the ChartBoost id restarts the clock");
    NativeProbe.setClock(2130);
    NativeProbe.adsInit();
    calls("ADS_Init", "onADS_Init");
    NativeProbe.setClock(2249);
    NativeProbe.showInterstitial(120);
    calls("ADS_Init restarts the clock");
    check("cached", true, NativeProbe.hasInterstitialCached());
    MainActivity.hasCache = 2;
    check("only 1 means cached", false, NativeProbe.hasInterstitialCached());
    CallLog.take();
  }

  private static void rewardsBannerAndLinks() {
    MainActivity.hasReward = 1;
    check("reward ready", true, NativeProbe.isRewardReady());
    MainActivity.hasReward = 0;
    check("reward not ready", false, NativeProbe.isRewardReady());
    MainActivity.rewardStatus = 1;
    check("reward status", 1, NativeProbe.rewardStatus());
    MainActivity.rewardStatus = 0;
    check("reward status 0", 0, NativeProbe.rewardStatus());
    NativeProbe.showReward();
    calls("reward calls", "onCB_HasReward", "onCB_HasReward", "onCB_RewardStatus", "onCB_RewardStatus",
        "onCB_ShowReward");

    NativeProbe.bannerVisible(true);
    check("banner flag stored", true, NativeProbe.bannerIsVisible());
    NativeProbe.bannerInit(3, 4, true);
    NativeProbe.bannerShutdown();
    NativeProbe.getProducts();
    NativeProbe.sleepEnabled(true);
    calls("banner and product calls", "onAdmobVisibled(true)", "onAdmobInit(3,4,true)", "onAdmobShutdown",
        "onGetProducts");

    NativeProbe.openUrl("https://example.org/caf\u00e9?q=\ud83d\ude00");
    NativeProbe.openUrl(null);
    NativeProbe.showMoreApps();
    calls("links", "onCallOpenUrl(https://example.org/caf\u00e9?q=\ud83d\ude00)",
        "onCallOpenUrl(" + System.getProperty("pelmora.moregames") + ")");
  }

  private static void products() {
    check("unknown price", null, NativeProbe.productPrice("pelmora_30_hints"));
    MainActivity.SetProduct("x", "pelmora_30_hints", "$0.99", "30 Hints");
    MainActivity.SetProduct("x", "pelmora_30_hints", "$5.00", "Changed");
    MainActivity.SetProduct("x", "PELMORA_30_HINTS", "$1.99", "Other case");
    check("the first report wins", "$0.99", NativeProbe.productPrice("pelmora_30_hints"));
    check("name and price", "30 Hints|$0.99", NativeProbe.productName("pelmora_30_hints"));
    check("identifiers compare exactly", 2, NativeProbe.productsCount());
    check("index", 1, NativeProbe.productIndex("PELMORA_30_HINTS"));
    check("unknown index", -1, NativeProbe.productIndex("pelmora_70_hints"));
    check("null index", -1, NativeProbe.productIndex(null));
    check("product 0", "0:pelmora_30_hints", NativeProbe.product(0));
    check("product past the end", null, NativeProbe.product(2));
    check("negative product", null, NativeProbe.product(-1));
    check("unknown name", null, NativeProbe.productName("pelmora_70_hints"));
    check("null price", null, NativeProbe.productPrice(null));
    MainActivity.SetProduct(null, null, null, null);  // a null text reads as empty
    check("empty product", "|", NativeProbe.productName(""));
  }

  private static void payments() {
    NativeProbe.buy("pelmora_70_hints");
    calls("under way before the call", "onIAP_execPayment(0,pelmora_70_hints) state 1");
    MainActivity.onPaymentSuccessJNI();
    check("succeeded", 2, NativeProbe.paymentState());
    MainActivity.onPaymentFailJNI("Card declined");
    check("failed with its text", "3:Card declined", NativeProbe.paymentSnapshot());
    NativeProbe.execPayment(4, "pelmora_220_hints");
    calls("ExecPayment passes its kind", "onIAP_execPayment(4,pelmora_220_hints) state 1");
    MainActivity.paymentThrows = true;
    NativeProbe.buy("pelmora_120_hints");
    MainActivity.paymentThrows = false;
    CallLog.take();
    check("a throwing payment call fails", "3:The payment could not be started.", NativeProbe.paymentSnapshot());
  }

  private static void longTexts() {
    String emoji = "\ud83d\ude00";  // four bytes in UTF-8, two UTF-16 units
    MainActivity.SetPackageName(repeat('a', 300));
    check("package name cut to 255 bytes", repeat('a', 255), NativeProbe.packageName());
    MainActivity.SetPackageName(repeat('a', 254) + "\u00e9");
    check("a two-byte character that does not fit is left out", repeat('a', 254), NativeProbe.packageName());
    MainActivity.SetPackageName(repeat('a', 251) + emoji + "b");
    check("a four-byte character that fits is kept whole", repeat('a', 251) + emoji, NativeProbe.packageName());
    MainActivity.SetPackageName(repeat('a', 252) + emoji);
    check("a four-byte character that does not fit is left out", repeat('a', 252), NativeProbe.packageName());
    MainActivity.SetPackageName("nul\u0000and lone \ud800 half");
    check("NUL and unpaired halves become U+FFFD", "nul\ufffdand lone \ufffd half", NativeProbe.packageName());
    MainActivity.SetPackageName(null);
    check("null package name", "", NativeProbe.packageName());

    MainActivity.onPaymentFailJNI(repeat('e', 2000));
    check("error text cut to 1023 bytes", "3:" + repeat('e', 1023), NativeProbe.paymentSnapshot());
    MainActivity.onPaymentFailJNI(repeat('e', 1021) + "\u4e2d");
    check("a three-byte character that does not fit is left out", "3:" + repeat('e', 1021),
        NativeProbe.paymentSnapshot());

    String longId = repeat('i', 300);
    MainActivity.SetProduct("x", longId, repeat('p', 300), repeat('n', 255) + "\u00e9");
    int index = NativeProbe.productIndex(repeat('i', 255));
    check("long identifier kept cut", true, index >= 0);
    check("long product texts cut", repeat('n', 255) + "|" + repeat('p', 255), NativeProbe.productName(repeat('i', 255)));
    check("the uncut identifier is not listed", -1, NativeProbe.productIndex(longId));
  }

  // The shell's thread reports results while the game's thread reads them.
  private static void concurrentExports() throws Exception {
    final int rounds = 20000;
    Pattern failText = Pattern.compile("3:failure \\d+ " + repeat('x', 200));
    Pattern productText = Pattern.compile("name (\\d+)\\|price (\\d+)");
    int before = NativeProbe.productsCount();
    MainActivity.SetPackageName("pkg.0");  // the reads start from texts of the form the writer uses
    MainActivity.onPaymentFailJNI("failure 0 " + repeat('x', 200));
    AtomicBoolean done = new AtomicBoolean(false);
    Thread shell = new Thread(() -> {
      for (int i = 0; i < rounds; ++i) {
        MainActivity.onPaymentFailJNI("failure " + i + " " + repeat('x', 200));
        MainActivity.onPaymentSuccessJNI();
        if (i % 10 == 0) MainActivity.SetProduct("x", "concurrent " + i, "price " + i, "name " + i);
        MainActivity.SetPackageName("pkg." + i);
      }
      done.set(true);
    });
    shell.start();
    int failedSeen = 0;
    int torn = 0;
    String lastBad = null;
    while (!done.get()) {
      String snapshot = NativeProbe.paymentSnapshot();
      if (snapshot.startsWith("3:")) {
        ++failedSeen;
        if (!failText.matcher(snapshot).matches()) { ++torn; lastBad = snapshot; }
      } else if (!snapshot.startsWith("2:")) {
        ++torn;
        lastBad = snapshot;
      }
      int count = NativeProbe.productsCount();
      if (count > before) {
        String product = NativeProbe.productName(
            "concurrent " + ((count - before - 1) * 10));
        java.util.regex.Matcher m = product == null ? null : productText.matcher(product);
        if (m == null || !m.matches() || !m.group(1).equals(m.group(2))) { ++torn; lastBad = product; }
      }
      if (!NativeProbe.packageName().matches("pkg\\.\\d+")) { ++torn; lastBad = NativeProbe.packageName(); }
    }
    shell.join();
    check("no torn reads (last bad: " + lastBad + ")", 0, torn);
    check("every product arrived once", before + rounds / 10, NativeProbe.productsCount());
    System.out.println("concurrent: saw state 3 " + failedSeen + " times");
  }

  private static void bare() {
    startState();
    NativeProbe.setClock(5000);
    MainActivity.onCreate("com.verolith.pelmora");
    check("package name without the shell's methods", "com.verolith.pelmora", NativeProbe.packageName());
    configuration();
    NativeProbe.setClock(6000);
    NativeProbe.showInterstitial(120);
    check("no interstitial", false, NativeProbe.hasInterstitialCached());
    check("no reward", false, NativeProbe.isRewardReady());
    check("reward status unavailable", -1, NativeProbe.rewardStatus());
    NativeProbe.showReward();
    NativeProbe.openUrl("https://example.org/");
    NativeProbe.showMoreApps();
    NativeProbe.bannerInit(1, 2, true);
    NativeProbe.bannerShutdown();
    NativeProbe.getProducts();
    NativeProbe.adsInit();
    NativeProbe.bannerVisible(true);
    check("banner flag stored without the shell", true, NativeProbe.bannerIsVisible());
    calls("nothing reached the shell");

    MainActivity.onPaymentFailJNI("old error");
    MainActivity.onPaymentSuccessJNI();
    NativeProbe.buy("pelmora_30_hints");
    check("payment method missing: failed at once, old text kept", "3:old error", NativeProbe.paymentSnapshot());
    check("a new native thread falls back too", 0, reward(1));
  }
}
