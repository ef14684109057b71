/*
 * Reaches static Java methods from whatever native thread asks. A call runs from findStaticMethod
 * through attachedEnv, which gets the thread's environment, and activityClass, which gets the
 * shared class reference, to the method ID. A failure at any of these steps leaves the ID null,
 * and the callers test that alone. The VM pointer and the class are shared by all threads, while
 * environments and local references belong to one thread. setJavaVM has to run first, since
 * without a VM attachedEnv returns null.
 */
#include "platform/android/jni_helper.h"

#include <atomic>
#include <cstdarg>
#include <mutex>

#include "bridge/bridge_text.h"

namespace jni {
namespace {

std::atomic<JavaVM*> gVm{nullptr};
std::mutex gClassMutex;
jclass gActivity = nullptr;  // a global reference, guarded by gClassMutex

// Detaches at thread exit the threads that attachedEnv() attached.
struct AttachedThread {
  bool attached = false;
  ~AttachedThread() {
    if (JavaVM* vm = gVm.load(); attached && vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread t_thread;

// The activity class as a global reference. Looked up again while missing: on
// Android a natively attached thread sees only system classes, so the class
// found on the loading thread in JNI_OnLoad is the one that normally serves.
jclass activityClass(JNIEnv* env) {
  std::lock_guard lock(gClassMutex);
  if (gActivity) return gActivity;
  jclass local = env->FindClass(kActivityClass);
  if (!local) {
    clearException(env);
    return nullptr;
  }
  // FindClass gives a local reference, good only on this thread and for a limited time, so a
  // global one is kept for other threads. If none can be made, gActivity stays null and the next
  // call looks again.
  gActivity = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return gActivity;
}

}  // namespace

void setJavaVM(JavaVM* vm, JNIEnv* env) {
  gVm.store(vm);
  if (env) activityClass(env);
}

JNIEnv* attachedEnv() {
  JavaVM* vm = gVm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // A thread that is already attached is not marked, so threads that Java itself started are never
  // detached from here.
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
  // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**.
  if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
  // Marking the thread-local also makes sure that its destructor runs when this thread ends.
  t_thread.attached = true;
  return env;
}

bool clearException(JNIEnv* env) {
  if (!env || !env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

StaticMethod findStaticMethod(const char* name, const char* signature) {
  StaticMethod method;
  method.env = attachedEnv();
  if (!method.env) return method;
  method.activity = activityClass(method.env);
  if (!method.activity) return method;
  method.id = method.env->GetStaticMethodID(method.activity, name, signature);
  if (!method.id) clearException(method.env);  // NoSuchMethodError
  return method;
}

bool callStaticVoid(const char* name, const char* signature, ...) {
  const StaticMethod method = findStaticMethod(name, signature);
  if (!method) return false;
  va_list args;
  va_start(args, signature);
  method.env->CallStaticVoidMethodV(method.activity, method.id, args);
  va_end(args);
  return !clearException(method.env);
}

std::optional<jint> callStaticInt(const char* name, const char* signature, ...) {
  const StaticMethod method = findStaticMethod(name, signature);
  if (!method) return std::nullopt;
  va_list args;
  va_start(args, signature);
  const jint result = method.env->CallStaticIntMethodV(method.activity, method.id, args);
  va_end(args);
  // After an exception the returned number means nothing, so it is dropped.
  if (clearException(method.env)) return std::nullopt;
  return result;
}

jstring newString(JNIEnv* env, const char* utf8) {
  if (!env) return nullptr;
  // NewString takes counted UTF-16. NewStringUTF would expect Java's modified UTF-8, which codes
  // characters beyond U+FFFF differently.
  const std::u16string text = utf16FromUtf8(utf8);
  jstring result = env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
  if (!result) clearException(env);
  return result;
}

std::string stringValue(JNIEnv* env, jstring text, size_t fieldSize) {
  if (!env || !text || fieldSize == 0) return {};
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    clearException(env);
    return {};
  }
  // A fieldSize of 64 allows 63 bytes of text. Zero was turned away above, as 0 - 1 would wrap to
  // a huge limit. The length is passed because GetStringChars promises no terminator.
  std::string result = utf8FromUtf16(reinterpret_cast<const char16_t*>(chars), size_t(length), fieldSize - 1);
  env->ReleaseStringChars(text, chars);
  return result;
}

// env_ is declared before text_, so it is already set when newString uses it.
LocalString::LocalString(const char* utf8) : env_(attachedEnv()), text_(newString(env_, utf8)) {}

LocalString::~LocalString() {
  // A natively attached thread has no Java frame to return to, so undeleted local references would
  // pile up until it detaches.
  if (env_ && text_) env_->DeleteLocalRef(text_);
}

}  // namespace jni
