package com.verolith.pelmora;

/**
 * A shell without the static methods the bridge calls: every look-up fails.
 * onCB_HasCache exists with the wrong signature, so the look-up by signature fails too.
 */
public class MainActivity {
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

  static void onCB_HasCache() { CallLog.add("onCB_HasCache with the wrong signature"); }
}
