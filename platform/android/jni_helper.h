// Calls from the game into static methods of the Java activity. Every helper
// attaches the calling thread when needed, and when the class or the method
// cannot be found, or the method throws, it clears the Java exception (so the
// next JNI call is safe) and reports the failure instead of calling.
#pragma once

#include <jni.h>

#include <cstddef>
#include <optional>
#include <string>

namespace jni {

inline constexpr const char* kActivityClass = "com/verolith/pelmora/MainActivity";

// Keeps the VM (from JNI_OnLoad) and, if it can be found, the activity class.
void setJavaVM(JavaVM* vm, JNIEnv* env);

// The calling thread's JNI environment, attaching the thread if it is not
// attached (it is detached again when the thread ends); null without a VM.
JNIEnv* attachedEnv();

// Clears a pending Java exception; true if there was one.
bool clearException(JNIEnv* env);

// A static method of the activity class; `id` is null when the look-up failed.
struct StaticMethod {
  JNIEnv* env = nullptr;
  jclass activity = nullptr;
  jmethodID id = nullptr;
  explicit operator bool() const { return id != nullptr; }
};
StaticMethod findStaticMethod(const char* name, const char* signature);

// Look up and call; false when the method is missing or threw.
bool callStaticVoid(const char* name, const char* signature, ...);
// The method's result; nullopt when it is missing or threw.
std::optional<jint> callStaticInt(const char* name, const char* signature, ...);

// A new Java string from UTF-8 text (null reads as ""); a local reference, or
// null if the VM is out of memory (the exception then cleared).
jstring newString(JNIEnv* env, const char* utf8);

// A Java string as UTF-8 of at most `fieldSize` - 1 bytes, cut at a character
// boundary; a null string reads as "".
std::string stringValue(JNIEnv* env, jstring text, size_t fieldSize);

// A Java string argument made in the calling thread's environment and released on scope exit.
class LocalString {
 public:
  explicit LocalString(const char* utf8);
  ~LocalString();
  LocalString(const LocalString&) = delete;
  LocalString& operator=(const LocalString&) = delete;
  jstring get() const { return text_; }

 private:
  JNIEnv* env_;
  jstring text_;
};

}  // namespace jni
