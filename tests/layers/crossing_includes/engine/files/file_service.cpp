// The file service reads the phone's resources from the APK's assets.
#ifdef __ANDROID__
#endif
