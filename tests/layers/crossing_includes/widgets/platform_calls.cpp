// The seam to the shell knows nothing of JNI or of which platform it is on.
#if defined(__ANDROID__) && 1
#include <jni.h>
#endif
