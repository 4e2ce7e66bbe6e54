// End-to-end on a pseudo-terminal: keys without Enter and without echo, the
// ESC key against escape sequences, signal keys, and the terminal's settings
// before and after.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "listings/listing.h"
#include "testing/ptysession.h"
#include "testing/testing.h"

namespace {

bool samesettings(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

const std::string kolt = KOLT_PROGRAM;

// KOLT on a terminal of the given locale.
struct koltsession : ptysession {
  explicit koltsession(const char* locale = "C")
      : ptysession({kolt}, {{"LC_ALL", locale}}) {}
};

// KOLT as a shell's foreground job, which SIGTSTP can stop.
struct koltjob : ptysession {
  koltjob() : ptysession({kolt}, {{"LC_ALL", "C"}}, false, /*asjob=*/true) {}
};

void sleepms(int ms) {
  struct timespec t = {0, ms * 1000L * 1000L};
  nanosleep(&t, nullptr);
}

// Waits up to two seconds for the condition; true if it came.
template <typename condition>
bool eventually(condition c) {
  for (int i = 0; i < 200; i++) {
    if (c()) return true;
    sleepms(10);
  }
  return c();
}

// True while the process is stopped (state T in /proc/PID/stat).
bool stopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  size_t name = line.rfind(')');
  return name != std::string::npos && line.compare(name, 3, ") T") == 0;
}

bool inkeymode(ptysession& s) { return !(s.settings().c_lflag & (ECHO | ICANON)); }

// Brings a fresh KOLT session to the first row of the ZENITH listing.
void startzenith(ptysession& s) {
  std::string first = expectedrow(recordscontaining(edition_KOLT, "ZENITH")[0]);
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  s.type("zenith\r");
  // The line is echoed by the terminal; the table follows it.
  ASSERT_EQ("zenith\n" + expectedhead() + first, s.expect(first));
}

// Ends the listing with `key` and the run with Enter: the foot, the
// prompt, the farewell, status 0, and the user's settings back.
void endlistingandquit(ptysession& s, const char* key) {
  s.type(key);
  EXPECT_EQ(expectedfoot() + expectedprompt, s.expect(expectedprompt));
  s.type("\r");
  EXPECT_EQ("\n" + std::string(expectedfarewell), s.expect(expectedfarewell));
  EXPECT_TRUE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 0);
  EXPECT_TRUE(samesettings(s.start(), s.settings()));
}

}  // namespace

TEST(Terminal, KeysNeedNoEnterAndAreNotEchoed) {
  koltsession s;
  startzenith(s);
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  for (size_t i = 1; i < rows.size(); i++) {
    s.type("x");
    EXPECT_EQ(expectedrow(rows[i]), s.expect(expectedrow(rows[i])));
  }
  endlistingandquit(s, "x");
}

// Each of these keys sends one or more bytes and must advance the listing by
// exactly one row; only the ESC key alone ends it.  `later` is sent about
// 10 ms after `bytes`, as over a slow line, and still belongs to the key.
TEST(Terminal, EveryKeyButEscAdvancesExactlyOneRow) {
  const struct {
    const char* name;
    const char* bytes;
    const char* later;
  } keys[] = {
      {"space", " ", ""},
      {"Enter", "\r", ""},
      {"Ctrl-C", "\x03", ""},
      {"Ctrl-Z", "\x1a", ""},
      {"Ctrl-S", "\x13", ""},
      {"Ctrl-Q", "\x11", ""},
      {"Ctrl-\\", "\x1c", ""},
      {"Ctrl-D", "\x04", ""},
      {"arrow up", "\x1b[A", ""},
      {"arrow down, in two reads", "\x1b", "[B"},
      {"arrow right, in two reads", "\x1b[", "C"},
      {"F1", "\x1bOP", ""},
      {"keypad Enter", "\x1bOM", ""},
      {"modified F1, old xterm", "\x1bO2P", ""},
      {"F1, Linux console", "\x1b[[A", ""},
      {"F5, Linux console", "\x1b[[E", ""},
      {"F5", "\x1b[15~", ""},
      {"Page Down", "\x1b[6~", ""},
      {"shifted arrow", "\x1b[1;2C", ""},
      {"Ctrl+arrow", "\x1b[1;5A", ""},
      {"Ctrl+F5", "\x1b[15;5~", ""},
      {"shifted Insert, rxvt", "\x1b[2$", ""},
      {"e acute", "\xc3\xa9", ""},
      {"euro sign", "\xe2\x82\xac", ""},
  };
  koltsession s;
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  s.type(" \r");
  ASSERT_EQ(" \n" + expectedhead() + expectedrow(edition_KOLT.namentick[0]),
            s.expect(expectedrow(edition_KOLT.namentick[0])));
  int row = 1;
  for (const auto& key : keys) {
    s.type(key.bytes);
    if (*key.later) {
      sleepms(10);
      s.type(key.later);
    }
    std::string next = expectedrow(edition_KOLT.namentick[row++]);
    EXPECT_EQ(next, s.expect(next)) << "after " << key.name;
  }
  s.type("\x1b");
  EXPECT_EQ(expectedfoot() + expectedprompt, s.expect(expectedprompt));
  // The next listing starts afresh.
  s.type("zro\r");
  std::string last = expectedrow(edition_KOLT.namentick[edition_KOLT.count - 1]);
  EXPECT_EQ("zro\n" + expectedhead() + last, s.expect(last));
}

// Holding the space bar, or pressing it once too often, leaves keys behind
// when a listing ends; so does a key that follows ESC at once.  None of them
// may become an unseen start of the next query.
TEST(Terminal, KeysLeftFromAListingAreNotPartOfTheNextQuery) {
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  std::string abbott = expectedrow(recordscontaining(edition_KOLT, "ABBOTT")[0]);
  const struct {
    const char* keys;  // typed at the first row, all at once
    std::string rest;  // what the listing shows for them
  } cases[] = {
      {"     ", expectedrow(rows[1]) + expectedrow(rows[2]) + expectedfoot()},
      {"\x1bz", expectedfoot()},
      {"\x1b\x1b", expectedfoot()},
  };
  for (const auto& c : cases) {
    koltsession s;
    startzenith(s);
    s.type(c.keys);
    EXPECT_EQ(c.rest + expectedprompt, s.expect(expectedprompt)) << c.keys;
    s.type("abbott\r");
    EXPECT_EQ("abbott\n" + expectedhead() + abbott, s.expect(abbott)) << c.keys;
  }
}

// Keys typed while the rows are still on their way (here held up by the
// terminal's output being stopped) are keys of the listing: not echoed into
// the table, and each one row.
TEST(Terminal, KeysTypedBeforeTheFirstRowAreNotShown) {
  koltsession s;
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  tcflow(s.slave(), TCOOFF);
  s.type("zenith\r");
  // Once the line is read the program stops echoing; give it a moment.
  eventually([&] { return !(s.settings().c_lflag & ECHO); });
  s.type("xy");
  tcflow(s.slave(), TCOON);
  // The terminal's own echo of the line, held back with the rest, may come
  // out anywhere among the rows; it is the only thing beside them.
  std::string got = s.expect(expectedrow(rows[2]));
  size_t echo = got.find("zenith\n");
  ASSERT_NE(std::string::npos, echo) << got;
  got.erase(echo, 7);
  EXPECT_EQ(expectedhead() + expectedrow(rows[0]) + expectedrow(rows[1]) +
                expectedrow(rows[2]),
            got);
}

// After a listing the line is the terminal's again, with its own editing:
// erase, kill line, and Ctrl-D at an empty line ending the input.
TEST(Terminal, LineEditingIsTheTerminalsAfterAListing) {
  std::string row = expectedrow(recordscontaining(edition_KOLT, "ZENITH")[0]);
  koltsession s;
  startzenith(s);
  for (const char* typed : {"zex\x7fnith\r", "abc\x15zenith\r"}) {
    s.type("\x1b");
    EXPECT_EQ(expectedfoot() + expectedprompt, s.expect(expectedprompt));
    s.type(typed);
    std::string got = s.expect(row);
    EXPECT_NE(std::string::npos, got.find(expectedhead() + row)) << typed << ": " << got;
  }
  s.type("\x1b");
  s.expect(expectedprompt);
  s.type("\x04");
  EXPECT_EQ(std::string(expectedfarewell), s.expect(expectedfarewell));
  EXPECT_TRUE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 0);
  EXPECT_TRUE(samesettings(s.start(), s.settings()));
}

TEST(Terminal, CtrlCAtThePromptEndsWithoutFarewell) {
  koltsession s;
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  s.type("zen\x03");
  std::string rest = s.expect("output that never comes");
  EXPECT_EQ(std::string::npos, rest.find("Good bye")) << rest;
  EXPECT_TRUE(WIFSIGNALED(s.status()) && WTERMSIG(s.status()) == SIGINT)
      << "status " << s.status();
  EXPECT_TRUE(samesettings(s.start(), s.settings()));
}

// Every signal whose default ends the program, each sent during a key wait:
// the program puts the terminal back and dies of that signal.
TEST(Terminal, SettingsComeBackWhenASignalEndsTheKeyWait) {
  // SIGQUIT, SIGXCPU and SIGXFSZ dump core by default; none is wanted here.
  struct rlimit nocore;
  getrlimit(RLIMIT_CORE, &nocore);
  nocore.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &nocore);
  const int signals[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE,  SIGALRM,
                         SIGUSR1, SIGUSR2, SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF,
                         SIGPOLL, SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX};
  for (int sig : signals) {
    koltsession s;
    startzenith(s);
    EXPECT_FALSE(s.settings().c_lflag & ECHO) << "waits in key mode";
    kill(s.pid(), sig);
    EXPECT_TRUE(WIFSIGNALED(s.status()) && WTERMSIG(s.status()) == sig)
        << strsignal(sig) << ": status " << s.status();
    EXPECT_TRUE(samesettings(s.start(), s.settings())) << strsignal(sig);
  }
}

// Stopped during a listing, the program leaves the terminal as it found it
// (SIGTSTP: it puts it back itself; SIGSTOP cannot be caught, so here the
// settings are put back as a shell would), and on SIGCONT it takes up key
// mode again and the key wait goes on where it was.
TEST(Terminal, StoppedAndContinuedDuringAListing) {
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  for (int stop : {SIGTSTP, SIGSTOP}) {
    koltjob s;
    startzenith(s);
    ASSERT_TRUE(inkeymode(s));
    kill(s.pid(), stop);
    ASSERT_TRUE(eventually([&] { return stopped(s.pid()); })) << strsignal(stop);
    if (stop == SIGTSTP) {
      EXPECT_TRUE(samesettings(s.start(), s.settings()));
    }
    tcsetattr(s.slave(), TCSANOW, &s.start());
    kill(s.pid(), SIGCONT);
    EXPECT_TRUE(eventually([&] { return inkeymode(s); })) << strsignal(stop);
    s.type("x");
    EXPECT_EQ(expectedrow(rows[1]), s.expect(expectedrow(rows[1]))) << strsignal(stop);
    endlistingandquit(s, "\x1b");
  }
}

// Where a stop is ignored, SIGTSTP changes nothing: the program still
// waits in key mode and the next key shows the next row.  The kernel drops
// it for a program that leads its own session on a terminal, as under
// `ssh -t host kolt` (no shell could continue it), and a parent may have
// started it with SIGTSTP ignored.
TEST(Terminal, AnIgnoredStopDuringAListingLeavesItInKeyMode) {
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  const struct {
    const char* what;
    std::vector<std::string> argv;
    bool asjob;
  } runs[] = {
      {"the session's leader", {kolt}, false},
      {"SIGTSTP ignored", {"sh", "-c", "trap '' TSTP; exec \"$0\"", kolt}, true},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    ptysession s(run.argv, {{"LC_ALL", "C"}}, false, run.asjob);
    startzenith(s);
    kill(s.pid(), SIGTSTP);
    sleepms(200);
    EXPECT_FALSE(stopped(s.pid()));
    EXPECT_TRUE(inkeymode(s));
    s.type("x");
    EXPECT_EQ(expectedrow(rows[1]), s.expect(expectedrow(rows[1])));
    endlistingandquit(s, "\x1b");
  }
}

// A terminal that another program left non-blocking (the flag belongs to
// the open terminal, which they share) is waited on like any other.
TEST(Terminal, NonBlockingTerminalIsWaitedFor) {
  koltsession s;
  fcntl(s.slave(), F_SETFL, fcntl(s.slave(), F_GETFL) | O_NONBLOCK);
  startzenith(s);
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  sleepms(100);
  s.type("x");
  EXPECT_EQ(expectedrow(rows[1]), s.expect(expectedrow(rows[1])));
  s.type("\x1b");
  EXPECT_EQ(expectedfoot() + expectedprompt, s.expect(expectedprompt));
  sleepms(100);
  s.type("\r");
  EXPECT_EQ("\n" + std::string(expectedfarewell), s.expect(expectedfarewell));
  EXPECT_TRUE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 0);
}

// The locale chooses UTF-8 at a terminal: LC_ALL, LC_CTYPE, LANG, the first
// one set; a locale that is not installed leaves the code page 437 bytes.
TEST(Terminal, Utf8TerminalShowsTheBoxCharacters) {
  const std::string cp437banner = expectedbanner("KOLT");
  const std::string utf8banner = utf8(cp437banner);
  ASSERT_EQ(0u, utf8banner.find("╔═══"));
  const struct {
    ptysession::environment env;
    const std::string& banner;
  } cases[] = {
      {{{"LC_ALL", "C.UTF-8"}}, utf8banner},
      {{{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C.UTF-8"}}, utf8banner},
      {{{"LC_ALL", ""}, {"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}}, utf8banner},
      {{{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}}, cp437banner},
      {{{"LC_ALL", "xx_XX.UTF-8"}}, cp437banner},
  };
  for (const auto& c : cases) {
    ptysession s({kolt}, c.env);
    EXPECT_EQ(c.banner + expectedprompt, s.expect(expectedprompt))
        << c.env.back().first << "=" << c.env.back().second;
    s.type("\r");
    EXPECT_EQ(std::string("\n") + expectedfarewell, s.expect(expectedfarewell));
  }
}

// `kolt | head -n 17` under sh, which puts nothing back after a job: head
// ends after the first row, and the next key's row ends the program by
// SIGPIPE in key mode.  The terminal must be as it was.
TEST(Terminal, SigpipeDuringAListingUnderShLeavesTheTerminalAsItWas) {
  // head's end is told once nothing holds the pipe's reading end any more.
  const std::string script = "{ \"$0\"; echo \"kolt: $?\" >&2; } | "
                             "{ head -n 17; exec 0<&-; echo 'head: done' >&2; }";
  ptysession s({"sh", "-c", script, kolt}, {{"LC_ALL", "C"}});
  // head shows the prompt's last line once the line end after it has come.
  const std::string prompt = expectedprompt;
  const std::string shown = prompt.substr(0, prompt.rfind('\n') + 1);
  ASSERT_EQ(expectedbanner("KOLT") + shown, s.expect(shown));
  s.type(" \r");
  std::string got = s.expect("head: done\n");
  EXPECT_NE(std::string::npos,
            got.find(expectedhead() + expectedrow(edition_KOLT.namentick[0]) + "head: done\n"))
      << got;
  ASSERT_TRUE(inkeymode(s));
  s.type(" ");
  EXPECT_EQ("kolt: " + std::to_string(128 + SIGPIPE) + "\n", s.expect("kolt: "));
  EXPECT_TRUE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 0) << s.status();
  EXPECT_TRUE(samesettings(s.start(), s.settings()));
}

// A write that fails ends the program with the terminal put back: standard
// output is a file under a size limit that the banner fits and the table
// does not (ten bytes of it do), SIGXFSZ ignored so that the write fails.
TEST(Terminal, AFailedWriteInKeyModePutsTheTerminalBack) {
  char dir[] = "/tmp/ptytestXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string out = std::string(dir) + "/out";
  const std::string before = expectedbanner("KOLT") + expectedprompt;
  struct rlimit old, limit;
  getrlimit(RLIMIT_FSIZE, &old);
  limit = old;
  limit.rlim_cur = before.size() + 10;
  // The session's process takes the limit and the ignored signal with it.
  setrlimit(RLIMIT_FSIZE, &limit);
  void (*oldxfsz)(int) = signal(SIGXFSZ, SIG_IGN);
  ptysession s({"sh", "-c", "exec \"$0\" > \"$1\"", kolt, out}, {{"LC_ALL", "C"}});
  signal(SIGXFSZ, oldxfsz);
  setrlimit(RLIMIT_FSIZE, &old);
  ASSERT_TRUE(eventually([&] { return readfile(out) == before; }));
  s.type("zenith\r");
  EXPECT_EQ("zenith\nkolt: cannot write to standard output: File too large\n",
            s.expect("Large\n"));
  EXPECT_TRUE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 1) << s.status();
  EXPECT_TRUE(samesettings(s.start(), s.settings()));
  EXPECT_EQ((before + expectedhead()).substr(0, limit.rlim_cur), readfile(out));
  unlink(out.c_str());
  rmdir(dir);
}

namespace {

// What a shell with job control writes when its job stops and the user
// brings it back with fg.
const char shelllines[] = "\n[1]+  Stopped                 kolt\n$ fg\nkolt\n";

// The prompt's last line: what the cursor follows while a line is typed.
std::string promptline() {
  std::string p = expectedprompt;
  return p.substr(p.rfind('\n') + 1);
}

}  // namespace

// Stopped at the prompt and continued in the foreground, the program shows
// the prompt's line again below the shell's lines.  Ctrl-Z discards what was
// typed, so the line read is what is typed after it.
TEST(Terminal, PromptIsShownAgainAfterAStopAtThePrompt) {
  const std::string row = expectedrow(recordscontaining(edition_KOLT, "ZENITH")[0]);
  const struct {
    const char* what;
    int sig;          // sent to the program, or 0: Ctrl-Z is typed
    const char* echo; // what the terminal shows for it
  } stops[] = {
      {"Ctrl-Z after zen", 0, "^Z"},
      {"SIGTSTP", SIGTSTP, ""},
      {"SIGSTOP", SIGSTOP, ""},
  };
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.what);
    koltjob s;
    ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
    if (stop.sig) {
      kill(s.pid(), stop.sig);
    } else {
      s.type("zen");
      ASSERT_EQ("zen", s.expect("zen"));
      s.type("\x1a");
    }
    ASSERT_TRUE(eventually([&] { return stopped(s.pid()); }));
    ASSERT_EQ(static_cast<ssize_t>(strlen(shelllines)),
              write(s.slave(), shelllines, strlen(shelllines)));
    kill(s.pid(), SIGCONT);
    EXPECT_EQ(stop.echo + std::string(shelllines) + promptline(), s.expect(promptline()));
    s.type("zenith\r");
    EXPECT_EQ("zenith\n" + expectedhead() + row, s.expect(row));
    endlistingandquit(s, "\x1b");
  }
}

// With standard output redirected, a stop at the prompt changes nothing of
// what the program writes: the file holds what a pipe gets, byte for byte.
TEST(Terminal, AStopAtThePromptAddsNothingToRedirectedOutput) {
  char dir[] = "/tmp/ptytestXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string out = std::string(dir) + "/out";
  ptysession s({"sh", "-c", "exec \"$0\" > \"$1\"", kolt, out}, {{"LC_ALL", "C"}}, false,
               /*asjob=*/true);
  const std::string before = expectedbanner("KOLT") + expectedprompt;
  ASSERT_TRUE(eventually([&] { return readfile(out) == before; }));
  s.type("\x1a");
  ASSERT_TRUE(eventually([&] { return stopped(s.pid()); }));
  kill(s.pid(), SIGCONT);
  ASSERT_TRUE(eventually([&] { return !stopped(s.pid()); }));
  s.type("zenith\r");
  ASSERT_TRUE(eventually([&] { return inkeymode(s); }));
  s.type("xxx");
  ASSERT_TRUE(eventually([&] { return !inkeymode(s); }));
  s.type("\r");
  EXPECT_TRUE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 0);
  EXPECT_EQ("^Zzenith\n\n", s.expect("output that never comes"));
  EXPECT_EQ(runpiped(kolt, "zenith\nxxx\n").out, readfile(out));
  unlink(out.c_str());
  rmdir(dir);
}

// Continued in the background (bg), the program writes nothing, at the
// prompt or in a listing, and touches the terminal no more than to stop
// again; brought back (fg), it goes on where it was.
TEST(Terminal, ContinuedInTheBackgroundItWritesNothingUntilForeground) {
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  for (bool inlisting : {false, true}) {
    SCOPED_TRACE(inlisting ? "in a listing" : "at the prompt");
    koltjob s;
    if (inlisting) {
      startzenith(s);
      kill(s.pid(), SIGTSTP);
    } else {
      ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
      s.type("\x1a");
    }
    ASSERT_TRUE(eventually([&] { return stopped(s.pid()); }));
    s.background();
    kill(s.pid(), SIGCONT);
    // It stops again on its first use of the terminal.
    sleepms(100);
    ASSERT_TRUE(eventually([&] { return stopped(s.pid()); }));
    EXPECT_TRUE(samesettings(s.start(), s.settings()));
    s.foreground();
    kill(s.pid(), SIGCONT);
    if (inlisting) {
      ASSERT_TRUE(eventually([&] { return inkeymode(s); }));
      s.type("x");
      EXPECT_EQ(expectedrow(rows[1]), s.expect(expectedrow(rows[1])));
    } else {
      // Ctrl-Z's echo, then the prompt's line once, as fg brought it back.
      EXPECT_EQ("^Z" + promptline(), s.expect(promptline()));
      s.type("zenith\r");
      EXPECT_EQ("zenith\n" + expectedhead() + expectedrow(rows[0]),
                s.expect(expectedrow(rows[0])));
    }
    endlistingandquit(s, "\x1b");
  }
}
