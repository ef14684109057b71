// Test-only natives of com.verolith.pelmora.NativeProbe: they let the Java
// harness call the ObjCalls operations the game calls, and set the clock.
#include <jni.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "bridge/bridge_state.h"
#include "bridge/obj_calls.h"
#include "platform/android/jni_helper.h"

#define PROBE(result, name) extern "C" JNIEXPORT result JNICALL Java_com_verolith_pelmora_NativeProbe_##name

namespace {

std::atomic<long long> g_fakeNow{0};
long long fakeNow() { return g_fakeNow.load(); }

std::string text(JNIEnv* env, jstring value) { return jni::stringValue(env, value, 4096); }

// A null Java string stands for a null C text.
struct Arg {
  Arg(JNIEnv* env, jstring value) : isNull(value == nullptr), value(text(env, value)) {}
  const char* get() const { return isNull ? nullptr : value.c_str(); }
  bool isNull;
  std::string value;
};

}  // namespace

PROBE(void, setClock)(JNIEnv*, jclass, jlong seconds) {
  g_fakeNow.store(seconds);
  setBridgeClock(fakeNow);
}

PROBE(void, onCreate)(JNIEnv*, jclass) { ObjCalls::onCreate(); }
PROBE(void, getProducts)(JNIEnv*, jclass) { ObjCalls::GetProducts(); }
PROBE(void, adsInit)(JNIEnv*, jclass) { ObjCalls::ADS_Init(); }
PROBE(void, bannerInit)(JNIEnv*, jclass, jint a, jint b, jboolean c) { ObjCalls::AdsBannerInit(a, b, c); }
PROBE(void, bannerVisible)(JNIEnv*, jclass, jboolean visible) { ObjCalls::AdsBannerVisibled(visible); }
PROBE(jboolean, bannerIsVisible)(JNIEnv*, jclass) { return ObjCalls::AdsBannerIsVisibled(); }
PROBE(void, bannerShutdown)(JNIEnv*, jclass) { ObjCalls::AdsBannerShutdown(); }
PROBE(void, showInterstitial)(JNIEnv*, jclass, jint seconds) { ObjCalls::ADS_ShowInterstitial(seconds); }
PROBE(jboolean, hasInterstitialCached)(JNIEnv*, jclass) { return ObjCalls::ADS_HasInterstitialCached(); }
PROBE(jboolean, isRewardReady)(JNIEnv*, jclass) { return ObjCalls::ADS_IsRewardReady(); }
PROBE(jint, rewardStatus)(JNIEnv*, jclass) { return ObjCalls::ADS_GetRewardStatus(); }
PROBE(void, showReward)(JNIEnv*, jclass) { ObjCalls::ADS_ShowReward(); }
PROBE(void, openUrl)(JNIEnv* env, jclass, jstring address) { ObjCalls::OpenURL(Arg(env, address).get()); }
PROBE(void, showMoreApps)(JNIEnv*, jclass) { ObjCalls::ShowMoreApps(); }
PROBE(jstring, packageName)(JNIEnv* env, jclass) { return jni::newString(env, ObjCalls::GetPackageName()); }
PROBE(jint, productsCount)(JNIEnv*, jclass) { return ObjCalls::GetProductsCount(); }
PROBE(jint, productIndex)(JNIEnv* env, jclass, jstring id) { return ObjCalls::GetProductIndex(Arg(env, id).get()); }

PROBE(jstring, product)(JNIEnv* env, jclass, jint index) {
  char identifier[kProductTextSize];
  int kind = -7;
  if (!ObjCalls::GetProduct(index, identifier, kind)) return nullptr;
  return jni::newString(env, (std::to_string(kind) + ":" + identifier).c_str());
}

// "name|price", or null when unknown.
PROBE(jstring, productName)(JNIEnv* env, jclass, jstring id) {
  char name[kProductTextSize], price[kProductTextSize];
  if (!ObjCalls::GetProductName(Arg(env, id).get(), name, price)) return nullptr;
  return jni::newString(env, (std::string(name) + "|" + price).c_str());
}

// The price, or null when unknown; "buffer changed" if a failed look-up wrote into the buffer.
PROBE(jstring, productPrice)(JNIEnv* env, jclass, jstring id) {
  char price[kProductTextSize];
  std::memset(price, '#', sizeof price);
  if (ObjCalls::GetProductPrice(Arg(env, id).get(), price)) return jni::newString(env, price);
  for (char c : price)
    if (c != '#') return jni::newString(env, "buffer changed");
  return nullptr;
}

PROBE(void, buy)(JNIEnv* env, jclass, jstring id) { ObjCalls::BuyProductIdentifier(Arg(env, id).get()); }
PROBE(void, execPayment)(JNIEnv* env, jclass, jint kind, jstring id) { ObjCalls::ExecPayment(kind, Arg(env, id).get()); }
PROBE(jint, paymentState)(JNIEnv*, jclass) { return ObjCalls::GetPaymentState(); }

PROBE(jstring, paymentLastError)(JNIEnv* env, jclass) {
  char error[kPaymentErrorSize];
  ObjCalls::GetPaymentLastError(error);
  return jni::newString(env, error);
}

// The state, then the error text, read in the order the store reads them: "state:text".
PROBE(jstring, paymentSnapshot)(JNIEnv* env, jclass) {
  const int state = ObjCalls::GetPaymentState();
  char error[kPaymentErrorSize];
  ObjCalls::GetPaymentLastError(error);
  return jni::newString(env, (std::to_string(state) + ":" + error).c_str());
}

PROBE(void, sleepEnabled)(JNIEnv*, jclass, jboolean enabled) { ObjCalls::SleepEnabled(enabled); }

// Asks for the reward from a thread the JVM has never seen, so the helper must attach it.
PROBE(jint, rewardReadyFromNewThread)(JNIEnv*, jclass) {
  int ready = -1;
  std::thread([&ready] { ready = ObjCalls::ADS_IsRewardReady() ? 1 : 0; }).join();
  return ready;
}
