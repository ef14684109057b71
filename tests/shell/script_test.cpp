/*
 * Follows a tour script from text to host calls. Parsing turns each line into a command that
 * remembers its line number, or fails with a message that names the line and leaves no commands. A
 * separate check adds up the frames a whole script could need at the shortest frame length.
 * Running hands the commands in order to a host, here one that records its calls, and advances
 * time by calling its frame method. Loading reads a file under a size limit and then parses it.
 */
#include "platform/sdl/script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <utility>

#include "tests/common/temp_folder.h"

namespace pelmora::shell {
namespace {

TEST(ScriptParseTest, ReadsEveryCommand) {
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(parseScript("# a comment\n\nwait 0.5\ntap 350 844\n  drag 1 2 3.5 -4 0.25  \nscreenshot shot.png\n"
                          "dump tree.txt\nquit\nresize 1400 972\n",
                          c, error))
      << error;
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[6].kind, ScriptCommand::Resize);
  EXPECT_EQ(c[6].width, 1400);
  EXPECT_EQ(c[6].height, 972);
  EXPECT_EQ(c[0].kind, ScriptCommand::Wait);
  EXPECT_FLOAT_EQ(c[0].seconds, 0.5f);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, ScriptCommand::Tap);
  EXPECT_EQ(c[1].from, engine::Vec2(350, 844));
  EXPECT_EQ(c[2].kind, ScriptCommand::Drag);
  EXPECT_EQ(c[2].from, engine::Vec2(1, 2));
  EXPECT_EQ(c[2].to, engine::Vec2(3.5f, -4));
  EXPECT_FLOAT_EQ(c[2].seconds, 0.25f);
  EXPECT_EQ(c[3].kind, ScriptCommand::Screenshot);
  EXPECT_EQ(c[3].file, "shot.png");
  EXPECT_EQ(c[4].kind, ScriptCommand::Dump);
  EXPECT_EQ(c[4].file, "tree.txt");
  EXPECT_EQ(c[5].kind, ScriptCommand::Quit);
  EXPECT_EQ(c[5].line, 8);
}

TEST(ScriptParseTest, ReadsEverySystemEventAndTheState) {
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(parseScript("event background\nevent foreground\nevent render-reset\nevent back\nevent low-memory\n"
                          "state held.txt\n",
                          c, error))
      << error;
  ASSERT_EQ(c.size(), 6u);
  // In the same order as the event lines of the script above, so index i pairs each command with
  // its event.
  const SystemEvent events[] = {SystemEvent::Background, SystemEvent::Foreground, SystemEvent::RenderReset,
                                SystemEvent::Back, SystemEvent::LowMemory};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(c[i].kind, ScriptCommand::Event);
    EXPECT_EQ(c[i].event, events[i]);
  }
  EXPECT_EQ(c[5].kind, ScriptCommand::State);
  EXPECT_EQ(c[5].file, "held.txt");
}

TEST(ScriptParseTest, ACommentMayFollowACommand) {
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(parseScript("wait 0.1 # let the menu settle\ntap 1 2 #no space needed\ndump a#b.txt\n", c, error))
      << error;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_FLOAT_EQ(c[0].seconds, 0.1f);
  EXPECT_EQ(c[1].from, engine::Vec2(1, 2));
  EXPECT_EQ(c[2].file, "a#b.txt");  // only a word that starts with '#' starts a comment
}

TEST(ScriptParseTest, TimesRunUpToTheFramesTheDriverCounts) {
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(parseScript("wait 35791392\n", c, error)) << error;  // 2,147,483,408 frames
  EXPECT_FLOAT_EQ(c[0].seconds, 35791392);
  // Floats of this size are 4 apart, so 35791396 is the next one after 35791392. At 60 frames a
  // second it needs about 2,147,483,760 frames, past the largest 32-bit signed int. A drag's time
  // has the same limit as a wait's.
  for (const char* text : {"wait 35791396", "wait 1e38", "drag 0 0 1 1 1e10"}) {
    EXPECT_FALSE(parseScript(text, c, error)) << text;
    EXPECT_EQ(error, "line 1: a time cannot be longer than 2147483647 frames of 1/60 s") << text;
  }
}

TEST(ScriptParseTest, BadLinesStopWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Command, key and event names are case-sensitive, numbers must use up their whole word, and
  // extra words are refused as firmly as missing ones. In "wait # 1" the comment swallows the
  // number, so the wait has no time left.
  const Case cases[] = {
      {"jump 1", "line 1: unknown command \"jump\""},
      {"wait 1\n\nWAIT 1", "line 3: unknown command \"WAIT\""},
      {"wait", "line 1: expected \"wait SECONDS\""},
      {"wait 1 2", "line 1: expected \"wait SECONDS\""},
      {"wait soon", "line 1: bad number \"soon\""},
      {"wait 1s", "line 1: bad number \"1s\""},
      {"wait nan", "line 1: bad number \"nan\""},
      {"wait inf", "line 1: bad number \"inf\""},
      {"wait -1", "line 1: a time cannot be negative"},
      {"tap 1", "line 1: expected \"tap X Y\""},
      {"tap 1 y", "line 1: bad number \"y\""},
      {"wait 1\ndrag 1 2 3 4", "line 2: expected \"drag X1 Y1 X2 Y2 SECONDS\""},
      {"drag 1 2 3 4 -0.5", "line 1: a time cannot be negative"},
      {"screenshot", "line 1: expected \"screenshot FILE.png\""},
      {"dump a b", "line 1: expected \"dump FILE\""},
      {"quit now", "line 1: expected \"quit\""},
      {"resize 700", "line 1: expected \"resize W H\""},
      {"resize 700 x", "line 1: bad number \"x\""},
      {"resize 700.5 1150", "line 1: a frame side is a whole number of pixels from 1 to 4096"},
      {"resize 4097 1150", "line 1: a frame side is a whole number"},
      {"resize 16384 16384", "line 1: a frame side is a whole number"},
      {"resize 0 1150", "line 1: a frame side is a whole number"},
      {"resize 700 20000", "line 1: a frame side is a whole number"},
      {"wait # 1", "line 1: expected \"wait SECONDS\""},
      {"key", "line 1: expected \"key NAME\""},
      {"key tab tab", "line 1: expected \"key NAME\""},
      {"key Tab", "line 1: unknown key \"Tab\""},
      {"key f12", "line 1: unknown key \"f12\""},
      {"event", "line 1: expected \"event NAME\""},
      {"event pause", "line 1: unknown event \"pause\" (background, foreground, render-reset, back, low-memory)"},
      {"event Back", "line 1: unknown event \"Back\""},
      {"state", "line 1: expected \"state FILE\""},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(parseScript(c.text, commands, error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, so the expected text
    // may be just the beginning of the message, but its line number has to be right.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    EXPECT_TRUE(commands.empty());
  }
}

TEST(ScriptParseTest, ALineLongerThanTheLimitIsRefused) {
  std::vector<ScriptCommand> c;
  std::string error;
  // "wait 1 #" is 8 bytes, so the filler brings the line to exactly the limit. The newline added
  // below is not counted.
  const std::string longest = "wait 1 #" + std::string(kMaxScriptLineBytes - 8, 'x');
  EXPECT_TRUE(parseScript(longest + "\n", c, error)) << error;
  EXPECT_FALSE(parseScript("quit\n" + longest + "x\n", c, error));
  EXPECT_EQ(error, "line 2: a line is longer than 4096 bytes");
  EXPECT_TRUE(c.empty());
}

// Each case: the script, the shortest frame, and the line it is refused at (0: taken).
TEST(ScriptParseTest, AScriptRunsAtMostTheFramesTheDriverCounts) {
  struct Case {
    const char* text;
    float shortest;
    int refusedAt;
  };
  const Case cases[] = {
      {"wait 1\n", kScriptFrame, 0},
      {"wait 35791392\n", kScriptFrame, 0},  // 2,147,483,520 frames
      {"wait 35791392\nwait 1\nwait 35791392\n", kScriptFrame, 3},
      {"wait 1\n", 1e-30f, 1},  // would never end
      {"tap 1 1\nwait 2\n", 1e-9f, 0},
      {"tap 1 1\nwait 3\n", 1e-9f, 2},
      {"drag 0 0 9 9 3\n", 1e-9f, 1},
      {"wait 10000000\n", 0.005f, 0},
      {"wait 20000000\n", 0.005f, 1},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // Parsing must accept these scripts, because it measures each time alone in frames of 1/60 s.
    // Only the check below knows the shortest frame and the total.
    ASSERT_TRUE(parseScript(c.text, commands, error)) << error;
    EXPECT_EQ(checkFrameCount(commands, c.shortest, error), c.refusedAt == 0) << c.text << c.shortest;
    if (c.refusedAt == 0) continue;
    EXPECT_EQ(error.rfind("line " + std::to_string(c.refusedAt) + ": with frames of ", 0), 0u) << error;
    EXPECT_NE(error.find("more than 2147483647 frames"), std::string::npos) << error;
  }
}

// Records what the script asked for, one word per event.
class RecordingHost : public ScriptHost {
 public:
  std::vector<std::string> events;
  // A negative endAfterFrames means that the host does not end by itself.
  int frames = 0, endAfterFrames = -1;
  bool failWrites = false;

  bool frame(float dt) override {
    EXPECT_FLOAT_EQ(dt, kScriptFrame);
    ++frames;
    // Returns false on the very frame that reaches the limit, so with a limit of 10 the tenth
    // frame still runs and is counted.
    return endAfterFrames < 0 || frames < endAfterFrames;
  }
  void touchBegan(engine::Vec2 p) override { events.push_back("began " + point(p)); }
  void touchMoved(engine::Vec2 p) override { events.push_back("moved " + point(p)); }
  void touchEnded(engine::Vec2 p) override { events.push_back("ended " + point(p)); }
  void key(engine::Key k) override { events.push_back("key " + std::to_string(int(k))); }
  void back() override { events.push_back("back"); }
  bool screenshot(const std::string& file, std::string& error) override { return write("screenshot " + file, error); }
  bool dump(const std::string& file, std::string& error) override { return write("dump " + file, error); }
  bool resize(int width, int height, std::string& error) override {
    return write("resize " + std::to_string(width) + "x" + std::to_string(height), error);
  }
  bool state(const std::string& file, std::string& error) override { return write("state " + file, error); }
  bool event(SystemEvent e, std::string&) override {
    events.push_back("event " + std::to_string(int(e)));
    return true;
  }

 private:
  // Coordinates are cut to whole numbers, which keeps the expected lists short but hides
  // fractions.
  static std::string point(engine::Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
  bool write(const std::string& what, std::string& error) {
    // Recorded before the failure is reported, so a refused write still shows up in the events and
    // a test can tell that it was tried.
    events.push_back(what);
    if (failWrites) error = "disk full";
    return !failWrites;
  }
};

// Parses and runs in one step with frames of the exact script length, which the recording host
// checks on each frame. The same error string serves both steps. A parse failure is reported but
// does not stop the helper.
bool run(const std::string& text, RecordingHost& host, std::string& error) {
  std::vector<ScriptCommand> commands;
  EXPECT_TRUE(parseScript(text, commands, error)) << error;
  FrameTimes exact;
  return runScript(commands, host, exact, error);
}

TEST(ScriptRunTest, WaitRunsWholeFramesOfSimulatedTime) {
  // The time is rounded to the nearest whole frame: 0.01 s is 0.6 of a frame and runs one, while
  // 0.005 s is 0.3 of a frame and runs none.
  for (const auto& [seconds, frames] : {std::pair{"0", 0}, {"0.3", 18}, {"1", 60}, {"0.01", 1}, {"0.005", 0}}) {
    RecordingHost host;
    std::string error;
    ASSERT_TRUE(run(std::string("wait ") + seconds, host, error));
    EXPECT_EQ(host.frames, frames) << seconds;
  }
}

TEST(ScriptRunTest, DragMovesEveryFrameAlongTheLine) {
  RecordingHost host;
  std::string error;
  // 0.0667 * 60 is about 4, so each move covers a quarter of the way, 10 across and 100 up, and
  // the last one lands on the end point before the touch ends.
  ASSERT_TRUE(run("drag 0 0 40 400 0.0667", host, error));  // four frames of moves
  const std::vector<std::string> expected = {"began 0,0", "moved 10,100", "moved 20,200", "moved 30,300", "moved 40,400",
                                             "ended 40,400"};
  EXPECT_EQ(host.events, expected);
  EXPECT_EQ(host.frames, 6);  // after the down, each move, and the up
}

TEST(ScriptRunTest, TapIsADownAndAnUpAtOnePoint) {
  RecordingHost host;
  std::string error;
  ASSERT_TRUE(run("tap 350 844", host, error));
  EXPECT_EQ(host.events, (std::vector<std::string>{"began 350,844", "ended 350,844"}));
  EXPECT_EQ(host.frames, 2);
}

TEST(ScriptRunTest, AKeyIsPressedThenAFrameRuns) {
  RecordingHost host;
  std::string error;
  // Escape reaches the host as a back press, not as a key, while the other two arrive as keys.
  // Each of the three runs one frame.
  ASSERT_TRUE(run("key shift+tab\nkey escape\nkey h", host, error));
  EXPECT_EQ(host.events, (std::vector<std::string>{"key " + std::to_string(int(engine::Key::BackTab)), "back",
                                                   "key " + std::to_string(int(engine::Key::H))}));
  EXPECT_EQ(host.frames, 3);
}

TEST(ScriptRunTest, QuitAndTheProgramsEndStopTheScript) {
  RecordingHost quitting;
  std::string error;
  ASSERT_TRUE(run("tap 1 1\nquit\ntap 2 2", quitting, error));
  // Only the began and ended of the first tap. Stopping at quit counts as success, so the run
  // returns true.
  EXPECT_EQ(quitting.events.size(), 2u);

  RecordingHost ending;
  // The wait would take 60 frames, but the host ends at the tenth. The run still returns true, and
  // the tap that follows is never sent.
  ending.endAfterFrames = 10;
  ASSERT_TRUE(run("wait 1\ntap 2 2", ending, error));
  EXPECT_EQ(ending.frames, 10);
  EXPECT_TRUE(ending.events.empty());
}

// Uneven frames: each wait ends on the frame nearest to the script's
// timeline, so the time run never strays from the time asked for by more
// than half a frame; a drag still ends its moves on its end point; the same
// seed gives the same frames.
TEST(ScriptRunTest, UnevenFramesKeepToTheScriptsTimeline) {
  // Frame lengths, and the time spent in taps and drags (down to the frame after the up).
  class TimedHost : public RecordingHost {
   public:
    std::vector<float> lengths;
    double time = 0, touching = 0;
    // Replaces the recording host's version without calling it, since that one insists on frames
    // of exactly 1/60 s. The frames counter therefore stays at 0 here; the lengths are kept
    // instead.
    bool frame(float dt) override {
      EXPECT_GE(dt, 0.005f);
      EXPECT_LE(dt, 0.05f);
      lengths.push_back(dt);
      time += dt;
      // A frame belongs to a touch while the finger is down, and so does the one frame after the
      // up. The exchange reads the flag and clears it at once, so that the next frame counts as
      // waiting again.
      if (down_ || std::exchange(endedLast_, false)) touching += dt;
      return true;
    }
    void touchBegan(engine::Vec2 p) override { down_ = true, RecordingHost::touchBegan(p); }
    void touchEnded(engine::Vec2 p) override { down_ = false, endedLast_ = true, RecordingHost::touchEnded(p); }

   private:
    bool down_ = false, endedLast_ = false;
  };
  auto play = [](const std::string& text, unsigned seed) {
    TimedHost host;
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(parseScript(text, commands, error));
    // Each play makes its own source of frame lengths from the seed, so no run depends on the ones
    // before it.
    FrameTimes frames(0.005f, 0.05f, seed);
    EXPECT_TRUE(runScript(commands, host, frames, error)) << error;
    return host;
  };
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    // The script grows by one wait per turn and is played again from the start each time, so the
    // drift is measured after each of the 40 waits and not just at the end.
    std::string text;
    double waited = 0;
    for (int i = 0; i < 40; ++i) {
      text += "wait 0.13\n";  // the overshoot of one wait carries into the next
      waited += 0.13;
      // Taps and drags are mixed in after every tenth wait. Their frames are subtracted below, so
      // they must not upset the timeline of the waits around them.
      if (i % 10 == 9) text += "drag 0 0 40 400 0.25\ntap 1 1\n";
      const TimedHost host = play(text, seed);
      // Half of the longest frame, 0.025 s, plus a little for rounding. The bound does not grow
      // with the number of waits: after 40 of them, 5.2 s in all, the error must be as small as
      // after one, which fails if each wait is rounded on its own.
      EXPECT_LE(std::abs(host.time - host.touching - waited), 0.05 / 2 + 1e-5) << "after " << i + 1 << " waits";
    }
    const TimedHost host = play("drag 0 0 40 400 0.25\n", seed);
    EXPECT_EQ(host.events.back(), "ended 40,400");
    // The last move must reach the end point exactly, although uneven frames seldom add up to 0.25
    // s.
    EXPECT_EQ(host.events[host.events.size() - 2], "moved 40,400");
  }
  EXPECT_EQ(play("wait 1\n", 3).lengths, play("wait 1\n", 3).lengths);
  // Without this, a source that ignored its seed would pass the check above.
  EXPECT_NE(play("wait 1\n", 3).lengths, play("wait 1\n", 4).lengths);
}

TEST(ScriptRunTest, ResizeAsksTheHostForTheFrame) {
  RecordingHost host;
  std::string error;
  ASSERT_TRUE(run("resize 1400 972", host, error));
  EXPECT_EQ(host.events, (std::vector<std::string>{"resize 1400x972"}));
  host.failWrites = true;
  EXPECT_FALSE(run("wait 0.1\nresize 10 10", host, error));
  // The host gives only the reason; the line number and the command name are put in front by the
  // runner.
  EXPECT_EQ(error, "line 2: resize: disk full");
}

TEST(ScriptRunTest, EventsAndTheStateGoToTheHostInTheirPlace) {
  RecordingHost host;
  std::string error;
  ASSERT_TRUE(run("tap 1 2\nevent background\nstate a.txt\nevent low-memory", host, error)) << error;
  // The numbers are the enum values: background is 0 and low-memory is 4. Neither the events nor
  // the state may overtake the tap written before them.
  EXPECT_EQ(host.events, (std::vector<std::string>{"began 1,2", "ended 1,2", "event 0", "state a.txt", "event 4"}));
  host.failWrites = true;
  EXPECT_FALSE(run("state b.txt", host, error));
  EXPECT_EQ(error, "line 1: state: disk full");
}

// A host that has no system (a test's scene alone) refuses both, by the line.
TEST(ScriptRunTest, AHostWithoutASystemRefusesEventsAndTheState) {
  // Leaves out event and state on purpose, so the calls reach the defaults of the base class,
  // which refuse with a reason.
  class Bare : public ScriptHost {
   public:
    bool frame(float) override { return true; }
    void touchBegan(engine::Vec2) override {}
    void touchMoved(engine::Vec2) override {}
    void touchEnded(engine::Vec2) override {}
    void key(engine::Key) override {}
    void back() override {}
    bool screenshot(const std::string&, std::string&) override { return true; }
    bool dump(const std::string&, std::string&) override { return true; }
    bool resize(int, int, std::string&) override { return true; }
  } bare;
  const std::pair<const char*, const char*> cases[] = {
      {"wait 0.1\nevent back", "line 2: event: this program has no system to send events"},
      {"state s.txt", "line 1: state: this program writes no state"}};
  for (const auto& [text, error] : cases) {
    std::vector<ScriptCommand> commands;
    std::string why;
    // Both scripts are well formed, so the refusal can come only when they run.
    ASSERT_TRUE(parseScript(text, commands, why)) << why;
    FrameTimes exact;
    EXPECT_FALSE(runScript(commands, bare, exact, why));
    EXPECT_EQ(why, error);
  }
}

TEST(ScriptRunTest, AFailedWriteStopsWithItsLineNumber) {
  RecordingHost host;
  host.failWrites = true;
  std::string error;
  EXPECT_FALSE(run("wait 0.1\n\ndump tree.txt\nscreenshot a.png", host, error));
  EXPECT_EQ(error, "line 3: dump: disk full");
  // The dump was tried and refused, and the screenshot after it was not tried at all.
  EXPECT_EQ(host.events, (std::vector<std::string>{"dump tree.txt"}));
}

TEST(ScriptLoadTest, ReadsAFileAndRefusesAFolderOrAMissingFile) {
  TempFolder folder;
  const std::string file = folder.file("run.script");
  // The unnamed stream is closed at the end of the statement, so the text is in the file before it
  // is loaded. The later writes rely on this too.
  std::ofstream(file) << "wait 1\nquit\n";
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(loadScript(file, commands, error)) << error;
  EXPECT_EQ(commands.size(), 2u);
  std::ofstream(folder.file("empty.script"));
  ASSERT_TRUE(loadScript(folder.file("empty.script"), commands, error)) << error;  // runs nothing, exits 0
  EXPECT_TRUE(commands.empty());

  EXPECT_FALSE(loadScript(folder.path(), commands, error));
  EXPECT_EQ(error, "cannot read the script " + folder.path() + ": it is a folder");
  EXPECT_TRUE(commands.empty());
  EXPECT_FALSE(loadScript(folder.file("missing.script"), commands, error));
  EXPECT_EQ(error, "cannot read the script " + folder.file("missing.script"));
  std::ofstream(file) << "fly\n";
  EXPECT_FALSE(loadScript(file, commands, error));
  // Errors found while parsing get the file name in front of the line number, and a file that
  // cannot be read gets a message of its own.
  EXPECT_EQ(error, file + ": line 1: unknown command \"fly\"");

  // Short lines up to the limit in all, and one byte more.
  const std::string line = "wait 0 # " + std::string(54, 'x') + "\n";  // 64 bytes
  // Lines of 64 bytes fill the limit of 1,048,576 bytes exactly, after 16,384 of them, so the loop
  // does not step over it. Each line is short, so the limit on line length plays no part.
  std::string longest;
  while (longest.size() < kMaxScriptBytes) longest += line;
  std::ofstream(file, std::ios::trunc) << longest;
  EXPECT_TRUE(loadScript(file, commands, error)) << error;
  // Appending a bare newline adds one byte and no command, so only the size can be the cause of
  // the refusal.
  std::ofstream(file, std::ios::app) << "\n";
  EXPECT_FALSE(loadScript(file, commands, error));
  EXPECT_EQ(error, "cannot read the script " + file + ": a script is at most 1048576 bytes");
  // The load before this one filled the list with 16,384 waits, so the refused load has to clear
  // what it was given.
  EXPECT_TRUE(commands.empty());
}

}  // namespace
}  // namespace pelmora::shell
