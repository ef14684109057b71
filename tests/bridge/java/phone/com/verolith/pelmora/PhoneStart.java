package com.verolith.pelmora;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * The phone's start in a real JVM: the library loads as the shell loads it,
 * JNI_OnLoad and onCreate run, and SDL_main plays a script (SDL's dummy video
 * and audio) from the splash through level 0 to its end, the level selection
 * and the hint store, where a purchase fails. Checks the static calls the
 * game made and what its screens showed (the script's dumps).
 *   PhoneStart SCRIPT DATA_DIR RESOURCES
 */
public final class PhoneStart {
  public static void main(String[] args) throws Exception {
    if (args.length != 3) throw new IllegalArgumentException("usage: PhoneStart SCRIPT DATA_DIR RESOURCES");
    System.loadLibrary("pelmora");  // JNI_OnLoad keeps the VM and this class

    PhoneProbe.setClock(1000);
    MainActivity.onCreate("com.verolith.pelmora");
    Checks.check("onCreate asks for the products and starts the adverts",
        List.of("onGetProducts", "onAdmobInit(8,0,false)", "onADS_Init"), CallLog.take());

    PhoneProbe.setClock(2000);  // past the interstitial interval by the time a level is solved
    int status = PhoneProbe.runMain(new String[] {
        "--size", "350x575", "--data-dir", args[1], "--resources", args[2], "--script", args[0]});
    Checks.check("SDL_main's exit status", 0, status);
    List<String> calls = CallLog.take();
    System.out.println("static calls during the game: " + calls);
    inOrder(calls, "onAdmobVisibled(true)", "onCB_HasCache", "onCB_Show", "onIAP_execPayment(0,pelmora_30_hints)");

    String solved = dump("level0_solved.txt");
    Checks.check("level 0 solved", true, solved.contains("\"Level complete!\""));
    Checks.check("the level selection shows", true, dump("level_selection.txt").contains("QuestScene"));
    String store = dump("store.txt");
    for (String[] product : MainActivity.PRODUCTS) {
      Checks.check("the store shows the shell's price " + product[1], true, store.contains("\"" + product[1] + "\""));
    }
    Checks.check("the failed purchase shows the shell's error", true,
        dump("purchase_failed.txt").contains(MainActivity.PAYMENT_ERROR));
    Checks.finish("phone");
  }

  // Each expected call, in this order, among the calls made (others may come between).
  private static void inOrder(List<String> calls, String... expected) {
    int at = 0;
    for (String call : expected) {
      int found = calls.subList(at, calls.size()).indexOf(call);
      Checks.check(call + " after the calls before it", true, found >= 0);
      if (found >= 0) at += found + 1;
    }
  }

  private static String dump(String name) throws Exception {
    Path path = Path.of(name);
    Checks.check("the script wrote " + name, true, Files.exists(path));
    return Files.exists(path) ? Files.readString(path, StandardCharsets.UTF_8) : "";
  }
}
