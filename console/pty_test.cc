// End-to-end on a pseudo-terminal: keys without Enter and without echo, the
// ESC key against escape sequences, signal keys, and the terminal's settings
// before and after.

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>

#include <string>
#include <vector>

#include "console/ptysession.h"
#include "console/testing.h"
#include "listings/listing.h"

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

// Brings a fresh KOLT session to the first row of the ZENITH listing.
void startzenith(ptysession& s) {
  std::string first = expectedrow(recordscontaining(edition_KOLT, "ZENITH")[0]);
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  s.type("zenith\r");
  // The line is echoed by the terminal; the table follows it.
  ASSERT_EQ("zenith\n" + expectedhead() + first, s.expect(first));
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
  s.type("x");
  EXPECT_EQ(expectedfoot() + expectedprompt, s.expect(expectedprompt));
  s.type("\r");
  EXPECT_EQ(std::string("\n") + expectedfarewell, s.expect(expectedfarewell));
  EXPECT_TRUE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 0);
  EXPECT_TRUE(samesettings(s.start(), s.settings()));
}

// Each of these keys sends one or more bytes and must advance the listing by
// exactly one row; only the ESC key alone ends it.
TEST(Terminal, EveryKeyButEscAdvancesExactlyOneRow) {
  const struct {
    const char* name;
    const char* bytes;
  } keys[] = {
      {"space", " "},          {"Enter", "\r"},
      {"Ctrl-C", "\x03"},      {"Ctrl-Z", "\x1a"},
      {"Ctrl-S", "\x13"},      {"Ctrl-Q", "\x11"},
      {"Ctrl-\\", "\x1c"},     {"Ctrl-D", "\x04"},
      {"arrow up", "\x1b[A"},  {"arrow down", "\x1b[B"},
      {"F1", "\x1bOP"},        {"F5", "\x1b[15~"},
      {"Page Down", "\x1b[6~"}, {"shifted arrow", "\x1b[1;2C"},
      {"e acute", "\xc3\xa9"}, {"euro sign", "\xe2\x82\xac"},
  };
  koltsession s;
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  s.type(" \r");
  ASSERT_EQ(" \n" + expectedhead() + expectedrow(edition_KOLT.namentick[0]),
            s.expect(expectedrow(edition_KOLT.namentick[0])));
  int row = 1;
  for (const auto& key : keys) {
    s.type(key.bytes);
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

TEST(Terminal, SettingsComeBackWhenASignalEndsTheKeyWait) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    koltsession s;
    startzenith(s);
    EXPECT_FALSE(s.settings().c_lflag & ECHO) << "waits in key mode";
    kill(s.pid(), sig);
    EXPECT_TRUE(WIFSIGNALED(s.status()) && WTERMSIG(s.status()) == sig)
        << strsignal(sig) << ": status " << s.status();
    EXPECT_TRUE(samesettings(s.start(), s.settings())) << strsignal(sig);
  }
}

TEST(Terminal, Utf8TerminalShowsTheBoxCharacters) {
  koltsession s("C.UTF-8");
  std::string banner = utf8(expectedbanner("KOLT"));
  EXPECT_EQ(banner + expectedprompt, s.expect(expectedprompt));
  EXPECT_EQ(0u, banner.find("╔═══"));
  s.type("\r");
  EXPECT_EQ(std::string("\n") + expectedfarewell, s.expect(expectedfarewell));
}
