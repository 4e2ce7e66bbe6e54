// The console on POSIX systems.
//
// Lines are read in the terminal's own canonical mode, so its line editing
// works as the user knows it.  For the one-key wait after each row the
// terminal goes into key mode (no echo, no line editing, no signal keys, no
// flow control) and is put back at once after the key, and also when a signal
// ends the program during the wait.
//
// When standard input is not a terminal, lines and keys are simply the next
// bytes of the same stream, so that a whole session can be scripted.

#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "console/cp437.h"
#include "console/stream.h"
#include "console/terminal.h"

namespace {

// How long to wait after an ESC for the rest of an escape sequence.  A
// terminal sends a sequence in one go, a person does not type that fast.
const int sequencewaitms = 50;

bool keymodeavailable = false;  // standard input is a terminal
bool utf8display = false;       // bytes 128-255 go out as UTF-8

struct termios saved;           // the settings to put back after a key
volatile sig_atomic_t inkeymode = 0;

void pututf8(unsigned code) {
  if (code < 0x800) {
    streamput(static_cast<char>(0xC0 | code >> 6));
  } else {
    streamput(static_cast<char>(0xE0 | code >> 12));
    streamput(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
  }
  streamput(static_cast<char>(0x80 | (code & 0x3F)));
}

bool inputready(int timeoutms) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  int r;
  while ((r = poll(&p, 1, timeoutms)) < 0 && errno == EINTR) {
  }
  return r > 0;
}

// --- Key mode -------------------------------------------------------------

void restoreterminal() { tcsetattr(STDIN_FILENO, TCSANOW, &saved); }

// A signal that ends the program during a key wait must not leave the
// terminal in key mode: put it back, then die of the same signal.
void onsignal(int sig) {
  if (inkeymode) restoreterminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

void catchsignals() {
  static const int endingsignals[] = {SIGINT, SIGTERM, SIGHUP};
  for (int sig : endingsignals) {
    struct sigaction old;
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // keep what our parent chose
    struct sigaction sa = {};
    sa.sa_handler = onsignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

// Every key arrives as bytes at once: no echo, no Enter, and Ctrl-C, Ctrl-Z,
// Ctrl-\, Ctrl-S and Ctrl-Q are keys like any other.  Enter gives CR (13).
bool enterkeymode() {
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
  struct termios t = saved;
  t.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  t.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  inkeymode = 1;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &t) != 0) {
    inkeymode = 0;
    return false;
  }
  return true;
}

void leavekeymode() {
  restoreterminal();
  inkeymode = 0;
}

// One byte of a key, or -1 if none comes within timeoutms (-1: wait).
int keybyte(int timeoutms) {
  int buffered = streambuffered();
  if (buffered >= 0) return buffered;
  if (timeoutms >= 0 && !inputready(timeoutms)) return -1;
  unsigned char b;
  for (;;) {
    ssize_t r = read(STDIN_FILENO, &b, 1);
    if (r == 1) return b;
    if (r < 0 && errno == EINTR) continue;
    return -1;
  }
}

// Swallows the rest of an escape sequence whose second byte is `second`:
// ESC [ parameters final, ESC O final, or ESC and one key (Alt+key).
void skipsequence(int second) {
  if (second == 'O') {
    keybyte(sequencewaitms);
  } else if (second == '[') {
    int b;
    do b = keybyte(sequencewaitms);
    while (b >= 0x20 && b < 0x40);
  }
}

// The continuation bytes of a UTF-8 character whose first byte is `lead`.
void skipcontinuation(int lead) {
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  while (more-- > 0) {
    int b = keybyte(sequencewaitms);
    if (b < 0) return;
    if ((b & 0xC0) != 0x80) return streamunread(static_cast<char>(b));
  }
}

int terminalkey() {
  int c = keybyte(-1);
  if (c < 0) return endofinput;
  if (c == esckey) {
    int second = keybyte(sequencewaitms);
    if (second < 0) return esckey;  // the ESC key on its own
    skipsequence(second);
    return 0;
  }
  if (c >= 0xC0) skipcontinuation(c);
  return c;
}

}  // namespace

// Output goes out in writes of up to 64 KB, as much as a pipe holds, so a
// whole listing through a pipe or into a file takes a handful of system calls.
char streamoutbuf[65536];
const int streamoutsize = sizeof streamoutbuf;
char streaminbuf[4096];
const int streaminsize = sizeof streaminbuf;

int platformwrite(const char* bytes, int n) {
  ssize_t w;
  while ((w = write(STDOUT_FILENO, bytes, n)) < 0 && errno == EINTR) {
  }
  return static_cast<int>(w);
}

int platformread(char* bytes, int n) {
  ssize_t r;
  while ((r = read(STDIN_FILENO, bytes, n)) < 0 && errno == EINTR) {
  }
  return static_cast<int>(r);
}

bool platforminputready() { return inputready(0); }

void termopen() {
  keymodeavailable = isatty(STDIN_FILENO);
  if (isatty(STDOUT_FILENO)) {
    setlocale(LC_CTYPE, "");
    utf8display = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  if (keymodeavailable) catchsignals();
}

// The code page 437 bytes go out as they are, unless the display wants
// UTF-8.
void termwrite(const char* text, int n) {
  if (!utf8display) return streamwrite(text, n);
  for (int i = 0; i < n; i++) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80)
      pututf8(cp437unicode[c - 0x80]);
    else
      streamput(static_cast<char>(c));
  }
}

int termreadkey() {
  if (!keymodeavailable || streamended()) return streambyte();
  streamflush();
  if (!enterkeymode()) return streambyte();
  int c = terminalkey();
  leavekeymode();
  return c;
}
