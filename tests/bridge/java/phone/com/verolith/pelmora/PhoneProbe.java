package com.verolith.pelmora;

/** Test-only natives (libpelmora_phone_shim.so, never shipped): SDL_main as SDL's activity starts it, and the bridge clock. */
final class PhoneProbe {
  static {
    System.loadLibrary("pelmora_phone_shim");
  }
  static native void setClock(long seconds);
  static native int runMain(String[] arguments);
}
