package com.verolith.pelmora;

/**
 * Stands in for the phone's activity (on the phone it extends SDL's): the
 * natives the library exports, and every static method the bridge calls,
 * each recorded. It answers as a shell would: asked for the products it
 * reports their prices, an interstitial is always loaded, and every payment
 * fails.
 */
public class MainActivity {
  static final String[][] PRODUCTS = {
      {"pelmora_30_hints", "$0.99", "30 Hints"}, {"pelmora_70_hints", "$1.99", "70 Hints"},
      {"pelmora_120_hints", "$2.99", "120 Hints"}, {"pelmora_170_hints", "$3.99", "170 Hints"},
      {"pelmora_220_hints", "$4.99", "220 Hints"}};
  static final String PAYMENT_ERROR = "Card declined";

  public static native void onCreate(String packageName);
  public static native void SetPackageName(String packageName);
  public static native String GetChartBoostAppID();
  public static native String GetChartBoostSign();
  public static native String GetUnityAdsID();
  public static native String GetAdmobAppID();
  public static native String GetAdmobFS();
  public static native String GetAdmobReward();
  public static native String GetAdmobID();
  public static native boolean GetRewardVideoEnabled();
  public static native boolean GetInterstitialEnabled();
  public static native String[] GetProductID();
  public static native void SetProduct(String ignored, String identifier, String price, String name);
  public static native void onPaymentSuccessJNI();
  public static native void onPaymentFailJNI(String error);

  static void onGetProducts() {
    CallLog.add("onGetProducts");
    for (String identifier : GetProductID()) {
      for (String[] product : PRODUCTS) {
        if (product[0].equals(identifier)) SetProduct("", product[0], product[1], product[2]);
      }
    }
  }
  static void onAdmobInit(int a, int b, boolean c) { CallLog.add("onAdmobInit(" + a + "," + b + "," + c + ")"); }
  static void onADS_Init() { CallLog.add("onADS_Init"); }
  static void onAdmobVisibled(boolean visible) { CallLog.add("onAdmobVisibled(" + visible + ")"); }
  static void onAdmobShutdown() { CallLog.add("onAdmobShutdown"); }
  static int onCB_HasCache() { CallLog.add("onCB_HasCache"); return 1; }
  static void onCB_Show() { CallLog.add("onCB_Show"); }
  static int onCB_HasReward() { CallLog.add("onCB_HasReward"); return 0; }
  static int onCB_RewardStatus() { CallLog.add("onCB_RewardStatus"); return 0; }
  static void onCB_ShowReward() { CallLog.add("onCB_ShowReward"); }
  static void onCallOpenUrl(String address) { CallLog.add("onCallOpenUrl(" + address + ")"); }

  // The store answers at once, from inside the call, as a billing library may.
  static void onIAP_execPayment(int kind, String identifier) {
    CallLog.add("onIAP_execPayment(" + kind + "," + identifier + ")");
    onPaymentFailJNI(PAYMENT_ERROR);
  }
}
