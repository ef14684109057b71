package com.verolith.pelmora;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Counts this process's open descriptors of the store's file (one per
 * SQLite connection) every few milliseconds while SDL_main runs, and keeps
 * the most seen at once.
 */
final class StoreWatch {
  final Path file;
  private volatile boolean watching = true;
  private volatile int most = 0;
  private final Thread thread = new Thread(this::watch, "store watch");

  StoreWatch(Path file) {
    this.file = file;
  }

  void start() {
    thread.setDaemon(true);
    thread.start();
  }

  void stop() throws InterruptedException {
    watching = false;
    thread.join();
  }

  int most() {
    return most;
  }

  private void watch() {
    while (watching) {
      most = Math.max(most, connections(file));
      try {
        Thread.sleep(2);
      } catch (InterruptedException e) {
        return;
      }
    }
  }

  /** Open descriptors of `file` in this process (Linux's /proc/self/fd). */
  static int connections(Path file) {
    int open = 0;
    try (DirectoryStream<Path> fds = Files.newDirectoryStream(Path.of("/proc/self/fd"))) {
      for (Path fd : fds) {
        try {
          if (Files.readSymbolicLink(fd).equals(file)) ++open;
        } catch (IOException gone) {
          // closed while listed
        }
      }
    } catch (IOException e) {
      return -1;
    }
    return open;
  }
}
