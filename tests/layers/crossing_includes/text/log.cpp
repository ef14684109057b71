// The one log writes to the phone's system log.
#if defined(__ANDROID__)
#include <android/log.h>
#endif
