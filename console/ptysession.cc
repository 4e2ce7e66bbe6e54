#include "console/ptysession.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

long long nowms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// Takes from `raw` what can be passed on: CR LF becomes LF, and with `plain`
// carriage returns and CSI sequences (ESC [ ... final) go.  An unfinished
// CR or sequence at the end stays in `raw` until the rest comes.
std::string takefrom(std::string& raw, bool plain) {
  std::string out;
  size_t i = 0;
  while (i < raw.size()) {
    char c = raw[i];
    if (c == '\r') {
      if (i + 1 == raw.size()) break;
      if (plain || raw[i + 1] == '\n') {
        i++;
        continue;
      }
    } else if (plain && c == '\x1b') {
      size_t end = i + 1;
      if (end < raw.size() && raw[end] == '[') {
        end++;
        while (end < raw.size() && (raw[end] < 0x40 || raw[end] > 0x7e)) end++;
      }
      if (end >= raw.size()) break;
      i = end + 1;
      continue;
    }
    out += c;
    i++;
  }
  raw.erase(0, i);
  return out;
}

}  // namespace

ptysession::ptysession(const std::vector<std::string>& argv,
                       const environment& env, bool plain)
    : plain_(plain) {
  pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
  if (pid_ == 0) {
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // Held open so that the terminal and its settings outlive the program.
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  tcgetattr(slave_, &start_);
}

ptysession::~ptysession() {
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(slave_);
  close(master_);
}

void ptysession::type(const std::string& keys) {
  ASSERT_EQ(static_cast<ssize_t>(keys.size()),
            write(master_, keys.data(), keys.size()));
}

std::string ptysession::expect(const std::string& text) {
  long long deadline = nowms() + 30000;  // a first wine run sets up its prefix
  while (seen_.find(text) == std::string::npos && nowms() < deadline && running())
    readfor(100);
  while (readfor(300)) {
  }
  std::string got = seen_;
  seen_.clear();
  return got;
}

int ptysession::status() {
  if (running()) waitpid(pid_, &status_, 0);
  return status_;
}

bool ptysession::running() {
  int st;
  if (status_ < 0 && waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
  return status_ < 0;
}

struct termios ptysession::settings() {
  struct termios t;
  tcgetattr(slave_, &t);
  return t;
}

// Reads what comes within ms milliseconds; false if nothing did.
bool ptysession::readfor(long long ms) {
  struct pollfd p = {master_, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(ms < 0 ? 0 : ms)) <= 0) return false;
  char buf[4096];
  ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) return false;
  raw_.append(buf, n);
  seen_ += takefrom(raw_, plain_);
  return true;
}
