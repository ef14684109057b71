// Test-only natives of com.verolith.pelmora.PhoneProbe, never in the shipped
// library: SDL's Java classes, which start SDL_main on the phone, are not
// here, so the test starts it through this shim; the bridge's clock, so
// that the interstitial interval has passed when the level is solved; and
// what the process still holds between two runs of SDL_main. The calls go
// to libpelmora.so itself, which this shim links.
#include <jni.h>

#include <atomic>
#include <string>
#include <vector>

#include "bridge/bridge_state.h"
#include "engine/files/file_service.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

extern "C" int SDL_main(int argc, char* argv[]);

#define PROBE(result, name) extern "C" JNIEXPORT result JNICALL Java_com_verolith_pelmora_PhoneProbe_##name

namespace {
std::atomic<long long> gNow{0};
long long fakeNow() { return gNow.load(); }
}  // namespace

PROBE(void, setClock)(JNIEnv*, jclass, jlong seconds) {
  gNow.store(seconds);
  setBridgeClock(fakeNow);
}

// As SDL's activity does: the program's name first, then the activity's arguments.
PROBE(jint, runMain)(JNIEnv* env, jclass, jobjectArray arguments) {
  std::vector<std::string> args{"app_process"};
  const jsize count = arguments ? env->GetArrayLength(arguments) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto* text = static_cast<jstring>(env->GetObjectArrayElement(arguments, i));
    const char* chars = text ? env->GetStringUTFChars(text, nullptr) : nullptr;
    args.emplace_back(chars ? chars : "");
    if (chars) env->ReleaseStringUTFChars(text, chars);
    if (text) env->DeleteLocalRef(text);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return SDL_main(int(args.size()), argv.data());
}

// What a finished SDL_main left behind, a line each: "textures N",
// "archives N", "search paths N", "scene yes|no".
PROBE(jstring, held)(JNIEnv* env, jclass) {
  const engine::FileService& files = engine::FileService::shared();
  const std::string text = "textures " + std::to_string(engine::TextureCache::shared().count()) + "\narchives " +
                           std::to_string(files.archiveCount()) + "\nsearch paths " +
                           std::to_string(files.searchPaths().size()) + "\nscene " +
                           (engine::Director::shared().getRunningScene() ? "yes" : "no") + "\n";
  return env->NewStringUTF(text.c_str());
}
