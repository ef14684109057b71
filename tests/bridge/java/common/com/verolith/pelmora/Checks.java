package com.verolith.pelmora;

/** The harnesses' checks: each failure is printed as "FAIL what", which fails the test. */
final class Checks {
  private static int checks = 0;
  private static int failures = 0;

  static void check(String what, Object expected, Object actual) {
    ++checks;
    if (expected == null ? actual == null : expected.equals(actual)) return;
    ++failures;
    System.out.println("FAIL " + what + ": expected <" + expected + "> but was <" + actual + ">");
  }

  /** Prints the tally and ends the JVM: status 0 only when nothing failed. */
  static void finish(String name) {
    System.out.println(name + ": " + (checks - failures) + " passed, " + failures + " failed");
    System.exit(failures == 0 ? 0 : 1);
  }
}
