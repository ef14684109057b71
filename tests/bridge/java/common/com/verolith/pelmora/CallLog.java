package com.verolith.pelmora;

import java.util.ArrayList;
import java.util.List;

/** The static Java methods that native code called, in order, with their arguments. */
final class CallLog {
  private static final List<String> calls = new ArrayList<>();

  static synchronized void add(String call) { calls.add(call); }

  /** The calls since the last take, clearing the log. */
  static synchronized List<String> take() {
    List<String> copy = new ArrayList<>(calls);
    calls.clear();
    return copy;
  }
}
