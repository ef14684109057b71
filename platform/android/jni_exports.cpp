// The native functions the Java activity calls. They may run on any of the
// shell's threads; everything they touch is in BridgeState.
#include <jni.h>

#include "bridge/bridge_settings.h"
#include "bridge/bridge_state.h"
#include "bridge/obj_calls.h"
#include "platform/android/jni_helper.h"

// Java finds these functions by symbol name, so the name given here must match the native method
// declared in MainActivity letter for letter. The extern "C" keeps C++ mangling out of it; a
// mismatch still builds and fails only when Java first calls the method.
#define PELMORA_EXPORT(result, name) extern "C" JNIEXPORT result JNICALL Java_com_verolith_pelmora_MainActivity_##name

// The VM runs this while the library loads, before Java can call the exports below, so the stored
// JavaVM is there for them. Returning JNI_ERR makes the load itself fail.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  jni::setJavaVM(vm, env);
  return JNI_VERSION_1_6;
}

// The package name is stored first, so BridgeState already holds it when ObjCalls::onCreate runs.
PELMORA_EXPORT(void, onCreate)(JNIEnv* env, jobject, jstring packageName) {
  bridgeState().setPackageName(jni::stringValue(env, packageName, kPackageNameSize).c_str());
  ObjCalls::onCreate();
}

PELMORA_EXPORT(void, SetPackageName)(JNIEnv* env, jobject, jstring packageName) {
  bridgeState().setPackageName(jni::stringValue(env, packageName, kPackageNameSize).c_str());
}

// More than a getter: each call also restarts the interstitial clock, so calling it again shifts
// that timing.
PELMORA_EXPORT(jstring, GetChartBoostAppID)(JNIEnv* env, jobject) {
  bridgeState().restartInterstitialClock();
  return jni::newString(env, bridgeSettings().chartBoostAppId);
}

PELMORA_EXPORT(jstring, GetChartBoostSign)(JNIEnv* env, jobject) {
  return jni::newString(env, bridgeSettings().chartBoostSignature);
}

PELMORA_EXPORT(jstring, GetUnityAdsID)(JNIEnv* env, jobject) {
  return jni::newString(env, bridgeSettings().unityAdsGameId);
}

PELMORA_EXPORT(jstring, GetAdmobAppID)(JNIEnv* env, jobject) { return jni::newString(env, bridgeSettings().admobAppId); }

PELMORA_EXPORT(jstring, GetAdmobFS)(JNIEnv* env, jobject) {
  return jni::newString(env, bridgeSettings().admobInterstitialId);
}

PELMORA_EXPORT(jstring, GetAdmobReward)(JNIEnv* env, jobject) {
  return jni::newString(env, bridgeSettings().admobRewardId);
}

PELMORA_EXPORT(jstring, GetAdmobID)(JNIEnv* env, jobject) { return jni::newString(env, bridgeSettings().admobId); }

PELMORA_EXPORT(jboolean, GetRewardVideoEnabled)(JNIEnv*, jobject) { return JNI_TRUE; }

PELMORA_EXPORT(jboolean, GetInterstitialEnabled)(JNIEnv*, jobject) { return JNI_TRUE; }

// Java gets null when the String class or the array can't be had, so the caller must allow for
// that.
PELMORA_EXPORT(jobjectArray, GetProductID)(JNIEnv* env, jobject) {
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) {
    jni::clearException(env);
    return nullptr;
  }
  jobjectArray identifiers = env->NewObjectArray(kProductIdentifierCount, stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  if (!identifiers) {
    jni::clearException(env);
    return nullptr;
  }
  for (jsize i = 0; i < kProductIdentifierCount; ++i) {
    jstring identifier = jni::newString(env, kProductIdentifiers[i]);
    env->SetObjectArrayElement(identifiers, i, identifier);
    // The array keeps the string alive; dropping the local reference each round stops them piling
    // up as the list grows.
    if (identifier) env->DeleteLocalRef(identifier);
  }
  return identifiers;
}

// The first string from Java is ignored. The three pointers come from temporaries and are valid
// only until addProduct returns.
PELMORA_EXPORT(void, SetProduct)(JNIEnv* env, jobject, jstring, jstring identifier, jstring price, jstring name) {
  bridgeState().addProduct(jni::stringValue(env, identifier, kProductTextSize).c_str(),
                           jni::stringValue(env, price, kProductTextSize).c_str(),
                           jni::stringValue(env, name, kProductTextSize).c_str());
}

// Java passes nothing here that says which product was paid for.
PELMORA_EXPORT(void, onPaymentSuccessJNI)(JNIEnv*, jobject) { bridgeState().paymentSucceeded(); }

PELMORA_EXPORT(void, onPaymentFailJNI)(JNIEnv* env, jobject, jstring error) {
  bridgeState().paymentFailed(jni::stringValue(env, error, kPaymentErrorSize).c_str());
}
