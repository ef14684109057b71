package com.verolith.pelmora;

/** Stands in for the Android activity: the natives, and every static method the bridge calls. */
public class MainActivity {
  // What the stand-in shell answers; the harness sets them.
  static int hasCache = 0;
  static int hasReward = 0;
  static int rewardStatus = 0;
  static boolean paymentThrows = false;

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

  static void onGetProducts() { CallLog.add("onGetProducts"); }
  static void onAdmobInit(int a, int b, boolean c) { CallLog.add("onAdmobInit(" + a + "," + b + "," + c + ")"); }
  static void onADS_Init() { CallLog.add("onADS_Init"); }
  static void onAdmobVisibled(boolean visible) { CallLog.add("onAdmobVisibled(" + visible + ")"); }
  static void onAdmobShutdown() { CallLog.add("onAdmobShutdown"); }
  static int onCB_HasCache() { CallLog.add("onCB_HasCache"); return hasCache; }
  static void onCB_Show() { CallLog.add("onCB_Show"); }
  static int onCB_HasReward() { CallLog.add("onCB_HasReward"); return hasReward; }
  static int onCB_RewardStatus() { CallLog.add("onCB_RewardStatus"); return rewardStatus; }
  static void onCB_ShowReward() { CallLog.add("onCB_ShowReward"); }
  static void onCallOpenUrl(String address) { CallLog.add("onCallOpenUrl(" + address + ")"); }

  // Records the payment state the native side had set before calling.
  static void onIAP_execPayment(int kind, String identifier) {
    CallLog.add("onIAP_execPayment(" + kind + "," + identifier + ") state " + NativeProbe.paymentState());
    if (paymentThrows) throw new IllegalStateException("billing service unavailable");
  }
}
