// For the web page's tests: what the POSIX program shows at a UTF-8
// terminal of 80 by 25, as the bytes that terminal receives.
//
//   ptyscreen PROGRAM KEYS...
//
// Starts PROGRAM on a new pseudo-terminal with LC_ALL=C.UTF-8, waits for
// its first prompt, then types each KEYS argument in one go and waits each
// time for the program to wait again: for a line (its output ends with the
// prompt's "> "), for a key (it ends with a row), or for nothing (it has
// ended).  Everything the terminal was sent, its echo of the typing
// included, goes to standard output unchanged.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace {

long long nowms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

bool endswith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The end of a prompt, and of a row ("║" and the terminal's CR LF).
bool waiting(const std::string& out) {
  return endswith(out, "> ") || endswith(out, "\xE2\x95\x91\r\n");
}

// Reads what comes within ms into out; false at the end or when nothing came.
bool readfor(int master, int ms, std::string& out) {
  struct pollfd p = {master, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return false;
  char buffer[4096];
  ssize_t n = read(master, buffer, sizeof buffer);
  if (n <= 0) return false;  // EIO once the program has ended
  out.append(buffer, n);
  return true;
}

// Everything until the program waits again, or has ended: output that ends
// where it waits and then nothing more for a moment.
pid_t program = -1;
bool ended = false;

bool hasended() {
  if (!ended) ended = waitpid(program, nullptr, WNOHANG) == program;
  return ended;
}

std::string settle(int master) {
  std::string out;
  long long deadline = nowms() + 10000;
  while (nowms() < deadline) {
    bool more = readfor(master, 200, out);
    if (!more && (waiting(out) || hasended())) break;
  }
  if (nowms() >= deadline) {
    fprintf(stderr, "ptyscreen: the program did not wait for input within 10 s\n");
    exit(1);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: ptyscreen PROGRAM KEYS...\n");
    return 2;
  }
  struct winsize size = {25, 80, 0, 0};
  int master;
  pid_t pid = program = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    perror("ptyscreen: forkpty");
    return 1;
  }
  if (pid == 0) {
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(argv[1], argv[1], nullptr);
    _exit(127);
  }
  std::string screen = settle(master);
  for (int i = 2; i < argc; i++) {
    std::string keys = argv[i];
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) break;
    screen += settle(master);
  }
  fwrite(screen.data(), 1, screen.size(), stdout);
  if (!hasended()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return 0;
}
