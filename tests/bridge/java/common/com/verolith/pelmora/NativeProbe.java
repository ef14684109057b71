package com.verolith.pelmora;

/** Test-only natives: the ObjCalls operations the game calls, and the bridge clock. */
final class NativeProbe {
  static native void setClock(long seconds);
  static native void onCreate();
  static native void getProducts();
  static native void adsInit();
  static native void bannerInit(int a, int b, boolean c);
  static native void bannerVisible(boolean visible);
  static native boolean bannerIsVisible();
  static native void bannerShutdown();
  static native void showInterstitial(int seconds);
  static native boolean hasInterstitialCached();
  static native boolean isRewardReady();
  static native int rewardStatus();
  static native void showReward();
  static native void openUrl(String address);
  static native void showMoreApps();
  static native String packageName();
  static native int productsCount();
  static native int productIndex(String identifier);
  static native String product(int index);
  static native String productName(String identifier);
  static native String productPrice(String identifier);
  static native void buy(String identifier);
  static native void execPayment(int kind, String identifier);
  static native int paymentState();
  static native String paymentLastError();
  static native String paymentSnapshot();
  static native void sleepEnabled(boolean enabled);
  static native int rewardReadyFromNewThread();
}
