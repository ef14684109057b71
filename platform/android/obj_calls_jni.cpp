// ObjCalls over JNI: each operation calls a static method of the Java activity
// or answers from the state the exports filled in. A missing method makes the
// operation do nothing (queries answer false or -1, a purchase fails).
#include <string>

#include "bridge/bridge_settings.h"
#include "bridge/bridge_state.h"
#include "bridge/obj_calls.h"
#include "platform/android/jni_helper.h"

static constexpr const char* kOpenUrl = "(Ljava/lang/String;)V";
static constexpr const char* kNoPaymentStart = "The payment could not be started.";

void ObjCalls::onCreate() {
  jni::callStaticVoid("onGetProducts", "()V");
  jni::callStaticVoid("onAdmobInit", "(IIZ)V", jint(8), jint(0), jboolean(JNI_FALSE));
  jni::callStaticVoid("onADS_Init", "()V");
  bridgeState().restartInterstitialClock();
}

void ObjCalls::GetProducts() { jni::callStaticVoid("onGetProducts", "()V"); }

void ObjCalls::ADS_Init() {
  jni::callStaticVoid("onADS_Init", "()V");
  bridgeState().restartInterstitialClock();
}

void ObjCalls::AdsBannerInit(int a, int b, bool c) {
  jni::callStaticVoid("onAdmobInit", "(IIZ)V", jint(a), jint(b), jboolean(c ? JNI_TRUE : JNI_FALSE));
}

void ObjCalls::AdsBannerVisibled(bool visible) {
  bridgeState().setBannerVisible(visible);
  jni::callStaticVoid("onAdmobVisibled", "(Z)V", jboolean(visible ? JNI_TRUE : JNI_FALSE));
}


void ObjCalls::AdsBannerShutdown() { jni::callStaticVoid("onAdmobShutdown", "()V"); }

void ObjCalls::ADS_ShowInterstitial(int seconds) {
  if (!bridgeState().interstitialDue(seconds)) return;
  if (!ADS_HasInterstitialCached()) return;
  if (jni::callStaticVoid("onCB_Show", "()V")) bridgeState().restartInterstitialClock();
}

bool ObjCalls::ADS_HasInterstitialCached() { return jni::callStaticInt("onCB_HasCache", "()I").value_or(0) == 1; }

bool ObjCalls::ADS_IsRewardReady() { return jni::callStaticInt("onCB_HasReward", "()I").value_or(0) == 1; }

int ObjCalls::ADS_GetRewardStatus() { return jni::callStaticInt("onCB_RewardStatus", "()I").value_or(-1); }

void ObjCalls::ADS_ShowReward() { jni::callStaticVoid("onCB_ShowReward", "()V"); }

void ObjCalls::OpenURL(const char* address) {
  if (!address) return;
  const jni::LocalString text(address);
  jni::callStaticVoid("onCallOpenUrl", kOpenUrl, text.get());
}

void ObjCalls::ShowMoreApps() { OpenURL(bridgeSettings().moreGamesUrl); }

const char* ObjCalls::GetPackageName() {
  // A per-thread copy: the shell may set the name from its thread while the game reads it.
  thread_local std::string copy;
  copy = bridgeState().packageName();
  return copy.c_str();
}







// The state is "under way" before Java runs, since the shell may report the
// outcome from inside the call. A call that throws reports nothing, so it
// fails here rather than staying under way for ever.
void ObjCalls::ExecPayment(int kind, const char* identifier) {
  const char* signature = "(ILjava/lang/String;)V";
  if (!jni::findStaticMethod("onIAP_execPayment", signature)) {
    bridgeState().paymentFailedKeepingError();
    return;
  }
  bridgeState().paymentStarted();
  const jni::LocalString text(identifier ? identifier : "");
  if (!jni::callStaticVoid("onIAP_execPayment", signature, jint(kind), text.get()))
    bridgeState().paymentFailed(kNoPaymentStart);
}



