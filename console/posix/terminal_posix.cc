// The console on POSIX systems.
//
// Lines are read in the terminal's own canonical mode, so its line editing
// (erase, kill line, Ctrl-D, Ctrl-C) works as the user knows it.  From the
// moment a line has been read until the prompt comes back, the terminal is in
// key mode: no echo, no line editing, no signal keys, no flow control.  The
// keys of a listing are read the moment they are pressed and never shown,
// not even those typed before its first row.  Keys still waiting when the
// listing is over were meant for it, not for the next query: they are
// discarded as line mode comes back, so the query searched is always the one
// the screen shows.  Whatever ends or stops the program during a listing,
// a signal included, puts the terminal back first.  Stopped and continued
// at the prompt, it writes the prompt again.
//
// When standard input is not a terminal, lines and keys are simply the next
// bytes of the same stream, so that a whole session can be scripted.
//
// A read or write that fails ends the program with a line on standard error
// that names what failed, and status 1.  A descriptor that another program
// left non-blocking is waited on, and calls cut short by a signal are made
// again.  SIGPIPE ends the program, as it ends other console tools.

#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "console/stream.h"
#include "console/terminal.h"
#include "console/utf8.h"

namespace {

// How long to wait after an ESC for the rest of an escape sequence.  A
// terminal sends a sequence in one go, a person does not type that fast.
const int sequencewaitms = 50;

bool terminalinput = false;     // standard input is a terminal
bool terminaloutput = false;    // and so is standard output
bool utf8display = false;       // bytes 128-255 go out as UTF-8

struct termios linesettings;    // the user's own, put back for each line
struct termios keysettings;
volatile sig_atomic_t inkeymode = 0;

bool inputready(int timeoutms) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  int r;
  while ((r = poll(&p, 1, timeoutms)) < 0 && errno == EINTR) {
  }
  return r > 0;
}

// --- Key mode -------------------------------------------------------------

// Every key arrives as bytes at once: no echo, no Enter, and Ctrl-C, Ctrl-Z,
// Ctrl-\, Ctrl-S and Ctrl-Q are keys like any other.  Enter gives CR (13).
void enterkeymode() {
  if (tcgetattr(STDIN_FILENO, &linesettings) != 0) return;
  keysettings = linesettings;
  keysettings.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  keysettings.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
  keysettings.c_cc[VMIN] = 1;
  keysettings.c_cc[VTIME] = 0;
  inkeymode = 1;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &keysettings) != 0) inkeymode = 0;
}

// Puts the user's settings back; with TCSAFLUSH, input not yet read goes.
void leavekeymode(int when) {
  tcsetattr(STDIN_FILENO, when, &linesettings);
  inkeymode = 0;
}

// A signal that ends the program during a listing must not leave the
// terminal in key mode: put it back, then die of the same signal.
void onending(int sig) {
  if (inkeymode) tcsetattr(STDIN_FILENO, TCSANOW, &linesettings);
  signal(sig, SIG_DFL);
  raise(sig);
}

// Catches the signal unless it is ignored (our parent chose that, as for
// SIGXFSZ or SIGPIPE, and then a failed write is reported instead) or
// already has a handler of the run-time's own (a sanitizer's).
void catchsignal(int sig, void (*handler)(int)) {
  struct sigaction old;
  if (sigaction(sig, nullptr, &old) != 0) return;
  if (old.sa_handler != SIG_DFL) return;
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

// Ctrl-Z is a key during a listing, but SIGTSTP can still come from outside
// (kill -TSTP): put the terminal back, stop as the signal means, and take
// up key mode again once continued (or at once, where the stop is ignored).
void onstop(int) {
  int saved = errno;
  if (inkeymode) tcsetattr(STDIN_FILENO, TCSANOW, &linesettings);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  signal(SIGTSTP, SIG_DFL);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stopped here until SIGCONT
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  catchsignal(SIGTSTP, onstop);
  if (inkeymode) tcsetattr(STDIN_FILENO, TCSANOW, &keysettings);
  errno = saved;
}

// Continued after any stop, SIGSTOP's too, which cannot be caught: whoever
// had the terminal meanwhile may have changed its settings.  The read that
// the stop cut short sees the flag (see showlineagain).
volatile sig_atomic_t continued = 0;

void oncontinue(int) {
  int saved = errno;
  if (inkeymode) tcsetattr(STDIN_FILENO, TCSANOW, &keysettings);
  continued = 1;
  errno = saved;
}

// Every signal whose default ends the program, sent from elsewhere or by
// the kernel (SIGPIPE when the reader of the output has gone, SIGXFSZ at a
// file-size limit, SIGXCPU at a CPU-time limit).  Not the signals of a
// fault in the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP,
// SIGSYS, SIGABRT): they keep their default, so that a core shows the fault
// where it happened and a debugger or sanitizer sees it as its own.
const int endingsignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGPIPE, SIGALRM, SIGTERM, SIGUSR1,
    SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

void catchsignals() {
  for (int sig : endingsignals) catchsignal(sig, onending);
#ifdef SIGRTMIN
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; sig++) catchsignal(sig, onending);
#endif
  catchsignal(SIGTSTP, onstop);
  catchsignal(SIGCONT, oncontinue);
}

// --- The prompt again after a stop ------------------------------------------

// At a terminal, the text written since the last line end, which is where
// a line is typed: the prompt.  Kept while it is short; -1 when it is not.
char lastline[128];
int lastlinelength = 0;
bool waitingforline = false;  // at a terminal, for a line

void remember(const char* text, int n) {
  int start = n;
  while (start > 0 && text[start - 1] != '\n') start--;
  if (start > 0) lastlinelength = 0;
  int rest = n - start;
  if (lastlinelength < 0 || lastlinelength + rest > static_cast<int>(sizeof lastline)) {
    lastlinelength = -1;
    return;
  }
  memcpy(lastline + lastlinelength, text + start, rest);
  lastlinelength += rest;
}

// The code page 437 bytes go out as they are, unless the display wants
// UTF-8.
void display(const char* text, int n) {
  if (!utf8display) return streamwrite(text, n);
  streamwriteutf8(text, n);
}

// Stopped at the prompt (Ctrl-Z) and continued (fg), the program writes the
// prompt again, as line editors do: the shell's lines about the job have
// pushed it off the screen, and the cursor is at the start of a line of its
// own.  What was typed at it before the stop is not shown again, because it
// is no longer there: the terminal discards it on Ctrl-Z (unless NOFLSH is
// set), and a shell that reads the terminal meanwhile takes it in.  Where a
// stop from elsewhere left it in the terminal's line, it is still part of
// the line read, and the terminal's reprint key (Ctrl-R) shows it; we do
// not type that key into the terminal ourselves (TIOCSTI), which is racy
// and refused by many systems.  Continued in the background (bg), the
// program writes nothing; its read stops it again until it is brought back.
void showlineagain() {
  continued = 0;
  if (!waitingforline || lastlinelength <= 0) return;
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
  display(lastline, lastlinelength);
  streamflush();
}

// --- Failures ---------------------------------------------------------------

// The name the program was started by, which begins its messages.
const char* programname() {
#ifdef __linux__
  return program_invocation_short_name;
#else
  return getprogname();
#endif
}

// A read or write that fails is not a run that went well: say in one line
// what failed and end with status 1, the terminal put back first.
[[noreturn]] void fail(const char* what, int err) {
  if (inkeymode) leavekeymode(TCSANOW);
  const char* parts[] = {programname(), ": cannot ", what, ": ", strerror(err), "\n"};
  char message[256];
  size_t n = 0;
  for (const char* part : parts)
    for (; *part && n < sizeof message; part++) message[n++] = *part;
  ssize_t ignored = write(STDERR_FILENO, message, n);
  (void)ignored;  // standard error is the last place to tell
  _exit(1);
}

// A descriptor that another program left non-blocking gives EAGAIN instead
// of waiting; wait for it here, as a blocking one would have.
bool wouldblock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

void waitfor(int fd, short events) {
  struct pollfd p = {fd, events, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

// Reads what is there, up to n bytes, waiting for at least one; 0 at the
// end of input.
int readinput(void* bytes, int n) {
  for (;;) {
    if (continued) showlineagain();
    ssize_t r = read(STDIN_FILENO, bytes, n);
    if (r >= 0) return static_cast<int>(r);
    if (errno == EINTR) continue;
    if (wouldblock(errno)) {
      waitfor(STDIN_FILENO, POLLIN);
      continue;
    }
    int err = errno;
    streamflush();  // what was written before still goes out
    fail("read from standard input", err);
  }
}

// --- Keys -----------------------------------------------------------------

// One byte of a key, or -1 if none comes within timeoutms (-1: wait).
int keybyte(int timeoutms) {
  int buffered = streambuffered();
  if (buffered >= 0) return buffered;
  if (timeoutms >= 0 && !inputready(timeoutms)) return -1;
  unsigned char b;
  return readinput(&b, 1) == 1 ? b : -1;
}

// What follows an ESC.  A terminal sends a key as a sequence in one go:
//   ESC [ parameters (0x30-0x3F), intermediates (0x20-0x2F), final (0x40-0x7E)
//   ESC [ [ A to E  (F1 to F5 on the Linux console)
//   ESC O parameters final  (ESC O P is F1; old xterm sends a modified F1
//                            as ESC O 2 P)
// and that is one key.  ESC followed by anything else, or by nothing within
// the wait, is the ESC key; the byte after it is the next key typed.
int afterescape() {
  int second = keybyte(sequencewaitms);
  if (second < 0) return esckey;
  if (second != '[' && second != 'O') {
    streamunread(static_cast<char>(second));
    return esckey;
  }
  int b = keybyte(sequencewaitms);
  if (second == '[' && b == '[') b = keybyte(sequencewaitms);
  while (b >= 0x20 && b < 0x40) b = keybyte(sequencewaitms);
  // A byte that can end no sequence is not part of it.
  if (b >= 0 && (b < 0x40 || b > 0x7E)) streamunread(static_cast<char>(b));
  return 0;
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
  if (c == esckey) return afterescape();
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
  for (;;) {
    ssize_t w = write(STDOUT_FILENO, bytes, n);
    if (w > 0) return static_cast<int>(w);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && wouldblock(errno)) {
      waitfor(STDOUT_FILENO, POLLOUT);
      continue;
    }
    fail("write to standard output", w < 0 ? errno : EIO);
  }
}

int platformread(char* bytes, int n) { return readinput(bytes, n); }

bool platforminputready() { return inputready(0); }

void termopen() {
  terminalinput = isatty(STDIN_FILENO);
  terminaloutput = isatty(STDOUT_FILENO);
  if (terminaloutput) {
    setlocale(LC_CTYPE, "");
    utf8display = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  if (terminalinput) catchsignals();
}

void termclose() {
  streamflush();
  if (inkeymode) leavekeymode(TCSANOW);
}

void termwrite(const char* text, int n) {
  if (terminalinput && terminaloutput) remember(text, n);
  display(text, n);
}

int termreadline(char* line, int capacity) {
  if (inkeymode) {
    // A listing is over.  Drop its leftover keys as line mode comes back,
    // before the prompt is out, so that all that is typed at it is kept.
    leavekeymode(TCSAFLUSH);
    while (streambuffered() >= 0) {
    }
  }
  waitingforline = terminalinput && terminaloutput;
  int n = streamreadline(line, capacity);
  waitingforline = false;
  lastlinelength = 0;  // the line end typed has begun a new one
  if (terminalinput && n != endofinput) enterkeymode();
  return n;
}

int termreadkey() {
  if (!inkeymode || streamended()) return streambyte();
  streamflush();
  return terminalkey();
}
