package com.verolith.pelmora;

/**
 * Test-only natives (libpelmora_phone_shim.so, never shipped): SDL_main as
 * SDL's activity starts it, the bridge clock, and what the process holds
 * once SDL_main has returned.
 */
final class PhoneProbe {
  static {
    System.loadLibrary("pelmora_phone_shim");
  }
  static native void setClock(long seconds);
  static native int runMain(String[] arguments);
  static native String held();
}
