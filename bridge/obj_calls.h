// What the screens ask of the platform: adverts, links, products and payments.
// On Android these reach static methods of the Java activity; on the desktop
// they answer locally (no adverts, no products, links open in the browser).
// One implementation is linked: pelmora_bridge_jni or pelmora_objcalls_desktop.
#pragma once

// Field sizes, terminator included; longer texts are cut to fit at a UTF-8 character boundary.
inline constexpr int kProductTextSize = 256;
inline constexpr int kPackageNameSize = 256;
inline constexpr int kPaymentErrorSize = 1024;

// The hint packs sold in the store, in the store's order.
inline constexpr int kProductIdentifierCount = 5;
inline constexpr const char* kProductIdentifiers[kProductIdentifierCount] = {
    "pelmora_30_hints", "pelmora_70_hints", "pelmora_120_hints", "pelmora_170_hints", "pelmora_220_hints"};

// Payment states.
inline constexpr int kPaymentNone = 0;
inline constexpr int kPaymentUnderWay = 1;
inline constexpr int kPaymentSucceeded = 2;
inline constexpr int kPaymentFailed = 3;

// One product as the store described it.
struct ProductInfo {
  char identifier[kProductTextSize] = {};
  char price[kProductTextSize] = {};  // formatted by the store for display
  char name[kProductTextSize] = {};

  ProductInfo() = default;
  ProductInfo(const char* identifier, const char* price, const char* name);  // null reads as ""
};

class ObjCalls {
 public:
  // Start: product fetch, banner set-up (8, 0, false) and advert start; restarts the interstitial clock.
  static void onCreate();
  static void GetProducts();
  static void ADS_Init();  // restarts the interstitial clock

  static void AdsBannerInit(int a, int b, bool c);
  static void AdsBannerVisibled(bool visible);
  static bool AdsBannerIsVisibled();
  static void AdsBannerShutdown();

  // Shows a loaded interstitial unless one was shown (or adverts started) less than `seconds` ago.
  static void ADS_ShowInterstitial(int seconds);
  static bool ADS_HasInterstitialCached();
  static bool ADS_IsRewardReady();
  static int ADS_GetRewardStatus();  // 1 once per earned reward; -1 when unavailable
  static void ADS_ShowReward();

  static void OpenURL(const char* address);
  static void ShowMoreApps();
  static const char* GetPackageName();  // valid until this thread's next call

  static int GetProductsCount();
  static int GetProductIndex(const char* identifier);  // -1 when unknown
  // Buffers hold kProductTextSize bytes.
  static bool GetProduct(int index, char* identifier, int& kind);
  static bool GetProductName(const char* identifier, char* name, char* price);
  static bool GetProductPrice(const char* identifier, char* price);

  static void BuyProductIdentifier(const char* identifier);
  static void ExecPayment(int kind, const char* identifier);
  static int GetPaymentState();
  static void GetPaymentLastError(char* error);  // kPaymentErrorSize bytes

  static void SleepEnabled(bool enabled);
};
