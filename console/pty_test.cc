// End-to-end on a pseudo-terminal: keys without Enter and without echo, the
// ESC key against escape sequences, signal keys, and the terminal's settings
// before and after.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/testing.h"
#include "listings/listing.h"

namespace {

long long nowms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// The program running on a fresh pseudo-terminal, with the given locale.
class ptysession {
 public:
  explicit ptysession(const std::string& program, const char* locale = "C") {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      setenv("LC_ALL", locale, 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Held open so that the terminal and its settings outlive the program.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    tcgetattr(slave_, &start_);
  }

  ~ptysession() {
    if (status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(slave_);
    close(master_);
  }

  void type(const std::string& keys) {
    ASSERT_EQ(static_cast<ssize_t>(keys.size()),
              write(master_, keys.data(), keys.size()));
  }

  // Everything the program writes until `text` has come and then nothing
  // more for a moment, with the terminal's CR LF line ends back to LF.
  std::string expect(const std::string& text) {
    long long deadline = nowms() + 10000;
    while (seen_.find(text) == std::string::npos && nowms() < deadline &&
           running())
      readfor(100);
    while (readfor(200)) {
    }
    std::string got = seen_;
    seen_.clear();
    return got;
  }

  // Waits for the program to end and returns its waitpid status.
  int status() {
    if (running()) waitpid(pid_, &status_, 0);
    return status_;
  }

  pid_t pid() const { return pid_; }

  bool running() {
    int st;
    if (status_ < 0 && waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
    return status_ < 0;
  }

  struct termios settings() {
    struct termios t;
    tcgetattr(slave_, &t);
    return t;
  }
  const struct termios& start() const { return start_; }

 private:
  // Reads what comes within ms milliseconds; false if nothing did.
  bool readfor(long long ms) {
    struct pollfd p = {master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(ms < 0 ? 0 : ms)) <= 0) return false;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    raw_.append(buf, n);
    // Turn CR LF into LF, keeping a CR at the very end until its LF comes.
    size_t i;
    while ((i = raw_.find("\r\n")) != std::string::npos) raw_.erase(i, 1);
    size_t keep = !raw_.empty() && raw_.back() == '\r' ? 1 : 0;
    seen_ += raw_.substr(0, raw_.size() - keep);
    raw_.erase(0, raw_.size() - keep);
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  struct termios start_;
  std::string raw_, seen_;
};

bool samesettings(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

const std::string kolt = KOLT_PROGRAM;

// Brings a fresh KOLT session to the first row of the ZENITH listing.
void startzenith(ptysession& s) {
  std::string first = expectedrow(recordscontaining(KOLT, "ZENITH")[0]);
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  s.type("zenith\r");
  // The line is echoed by the terminal; the table follows it.
  ASSERT_EQ("zenith\n" + expectedhead() + first, s.expect(first));
}

}  // namespace

TEST(Terminal, KeysNeedNoEnterAndAreNotEchoed) {
  ptysession s(kolt);
  startzenith(s);
  std::vector<std::string> rows = recordscontaining(KOLT, "ZENITH");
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
  ptysession s(kolt);
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  s.type(" \r");
  ASSERT_EQ(" \n" + expectedhead() + expectedrow(KOLT.namentick[0]),
            s.expect(expectedrow(KOLT.namentick[0])));
  int row = 1;
  for (const auto& key : keys) {
    s.type(key.bytes);
    std::string next = expectedrow(KOLT.namentick[row++]);
    EXPECT_EQ(next, s.expect(next)) << "after " << key.name;
  }
  s.type("\x1b");
  EXPECT_EQ(expectedfoot() + expectedprompt, s.expect(expectedprompt));
  // The next listing starts afresh.
  s.type("zro\r");
  std::string last = expectedrow(KOLT.namentick[KOLT.count - 1]);
  EXPECT_EQ("zro\n" + expectedhead() + last, s.expect(last));
}

TEST(Terminal, CtrlCAtThePromptEndsWithoutFarewell) {
  ptysession s(kolt);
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
    ptysession s(kolt);
    startzenith(s);
    EXPECT_FALSE(s.settings().c_lflag & ECHO) << "waits in key mode";
    kill(s.pid(), sig);
    EXPECT_TRUE(WIFSIGNALED(s.status()) && WTERMSIG(s.status()) == sig)
        << strsignal(sig) << ": status " << s.status();
    EXPECT_TRUE(samesettings(s.start(), s.settings())) << strsignal(sig);
  }
}

TEST(Terminal, Utf8TerminalShowsTheBoxCharacters) {
  ptysession s(kolt, "C.UTF-8");
  std::string banner = utf8(expectedbanner("KOLT"));
  EXPECT_EQ(banner + expectedprompt, s.expect(expectedprompt));
  EXPECT_EQ(0u, banner.find("╔═══"));
  s.type("\r");
  EXPECT_EQ(std::string("\n") + expectedfarewell, s.expect(expectedfarewell));
}
