package com.verolith.pelmora;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;

/**
 * The phone's start in a real JVM: the library loads as the shell loads it,
 * JNI_OnLoad and onCreate run, and SDL_main plays a script (SDL's dummy video
 * and audio) from the splash through level 0 to its end, the level selection
 * and the hint store, where a purchase fails. Checks the static calls the
 * game made and what its screens showed (the script's dumps). Then, as
 * when Android makes the activity again in the same process, SDL_main runs
 * a second time on the same data (RELAUNCH_SCRIPT): it shows the first
 * run's progress, holds each search path and the archive once and one
 * store connection, goes away and comes back, survives a lost render
 * device and a low-memory notice, takes Back on every screen and plays
 * level 0 to its end; neither run leaves an image, an archive or a scene.
 *   PhoneStart SCRIPT DATA_DIR RESOURCES RELAUNCH_SCRIPT
 */
public final class PhoneStart {
  public static void main(String[] args) throws Exception {
    if (args.length != 4) {
      throw new IllegalArgumentException("usage: PhoneStart SCRIPT DATA_DIR RESOURCES RELAUNCH_SCRIPT");
    }
    System.loadLibrary("pelmora");  // JNI_OnLoad keeps the VM and this class

    PhoneProbe.setClock(1000);
    MainActivity.onCreate("com.verolith.pelmora");
    Checks.check("onCreate asks for the products and starts the adverts",
        List.of("onGetProducts", "onAdmobInit(8,0,false)", "onADS_Init"), CallLog.take());

    PhoneProbe.setClock(2000);  // past the interstitial interval by the time a level is solved
    StoreWatch connections = new StoreWatch(Path.of(args[1], "UserData.db").toAbsolutePath());
    connections.start();
    int status = PhoneProbe.runMain(new String[] {
        "--size", "350x575", "--data-dir", args[1], "--resources", args[2], "--script", args[0]});
    connections.stop();
    Checks.check("SDL_main's exit status", 0, status);
    Checks.check("the first run holds one store connection, never two", 1, connections.most());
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
    Checks.check("the first run leaves no image, archive, search path of its own or scene", LET_GO, PhoneProbe.held());

    relaunch(Path.of(args[1]), args[2], args[3]);
    Checks.check("the second run leaves no image, archive, search path of its own or scene", LET_GO, PhoneProbe.held());
    Checks.finish("phone");
  }

  // What SDL_main leaves once it returns: the file service as a new process finds it.
  private static final String LET_GO = "textures 0\narchives 0\nsearch paths 1\nscene no\n";

  private static void relaunch(Path data, String resources, String script) throws Exception {
    StoreWatch store = new StoreWatch(data.resolve("UserData.db").toAbsolutePath());
    store.start();
    int status = PhoneProbe.runMain(new String[] {
        "--size", "350x575", "--data-dir", data.toString(), "--resources", resources, "--script", script});
    store.stop();
    Checks.check("the second SDL_main's exit status", 0, status);
    Checks.check("the second run holds one store connection, never two", 1, store.most());
    Checks.check("no store connection is left open", 0, StoreWatch.connections(store.file));

    List<String> menu = Files.readAllLines(Path.of("menu.txt"));
    List<String> paths = menu.stream().filter(line -> line.startsWith("search path ")).toList();
    Checks.check("the second run's search paths, each once", paths.stream().distinct().count(), (long) paths.size());
    Checks.check("the second run's search paths: the root, Data/, its language's and no more", 3, paths.size());
    Checks.check("the second run mounts the archive once", true, menu.contains("archives 1"));

    Checks.check("Back on the menu asks before leaving", true, dump("menu_exit_question.txt").contains("\"Leaving?\""));
    String menuAgain = dump("menu_again.txt");
    Checks.check("Back on the question is its cancel", false, menuAgain.contains("\"Leaving?\""));
    Checks.check("the menu stays", true, menuAgain.contains("IntroScene"));

    List<String> before = Files.readAllLines(Path.of("before_pause.txt"));
    List<String> paused = Files.readAllLines(Path.of("paused.txt"));
    List<String> resumed = Files.readAllLines(Path.of("resumed.txt"));
    Checks.check("no frame runs while away", count(before, "frames run "), count(paused, "frames run "));
    Checks.check("frames stop while away", true, paused.contains("frames go on no"));
    Checks.check("music stops while away", List.of(true, true), List.of(before.contains("music plays yes"),
        paused.contains("music plays no")));
    Checks.check("frames go on after coming back", true,
        resumed.contains("frames go on yes") && count(resumed, "frames run ") > count(paused, "frames run "));
    Checks.check("music goes on after coming back", true, resumed.contains("music plays yes"));
    Checks.check("a lost render device: the menu draws as before", true,
        sameBytes("before_reset.png", "after_reset.png"));

    Checks.check("Play opens the level selection: the first run solved level 0", true,
        dump("selection.txt").contains("QuestScene"));
    long imagesBefore = count(Files.readAllLines(Path.of("before_low_memory.txt")), "textures ");
    long imagesAfter = count(Files.readAllLines(Path.of("after_low_memory.txt")), "textures ");
    Checks.check("low memory lets go of images nothing shows", true, imagesAfter < imagesBefore && imagesAfter > 0);
    Checks.check("after low memory the screen draws as before", true,
        sameBytes("before_low_memory.png", "after_low_memory.png"));

    Checks.check("the hint button opens the store", true, dump("store_again.txt").contains("StoreScene"));
    String closed = dump("store_closed.txt");
    Checks.check("Back closes the store over the level selection", List.of(false, true),
        List.of(closed.contains("StoreScene"), closed.contains("QuestScene")));
    Checks.check("level 0 shows the first run's best", true, dump("game.txt").contains("\"Best: 2  Min: 2\""));
    Checks.check("Back leaves an untouched board for the level list", true,
        dump("game_left.txt").contains("PuzzleScene"));
    Checks.check("level 0 played to its end again", true, dump("solved_again.txt").contains("\"Level complete!\""));
    Checks.check("Back leaves the level list", true, dump("list_left.txt").contains("QuestScene"));
  }

  // The number after `prefix` on its line.
  private static long count(List<String> lines, String prefix) {
    return lines.stream().filter(line -> line.startsWith(prefix))
        .mapToLong(line -> Long.parseLong(line.substring(prefix.length()))).findFirst().orElse(-1);
  }

  private static boolean sameBytes(String first, String second) throws Exception {
    Path a = Path.of(first), b = Path.of(second);
    Checks.check("the script wrote " + first + " and " + second, true, Files.exists(a) && Files.exists(b));
    return Files.exists(a) && Files.exists(b) && Arrays.equals(Files.readAllBytes(a), Files.readAllBytes(b));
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
