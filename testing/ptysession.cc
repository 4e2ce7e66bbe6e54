#include "testing/ptysession.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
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

namespace {

[[noreturn]] void execute(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// The stand-in shell's job, and its bg and fg: SIGUSR1 takes the terminal
// for the shell's own group, SIGUSR2 gives it back to the job.
pid_t ledjob = -1;

void taketerminal(int sig) {
  tcsetpgrp(STDIN_FILENO, sig == SIGUSR1 ? getpgrp() : ledjob);
}

// What a shell does for a foreground job: the program in a process group
// of its own that holds the terminal, and this process waiting for it to
// end (not for it to stop) and ending the same way.
[[noreturn]] void leadjob(const std::vector<std::string>& argv) {
  // Set before the job exists, so that no bg comes too early; the job's
  // exec puts them back to their defaults.  SIGTTOU is held off while the
  // terminal is taken from outside its foreground group.
  struct sigaction sa = {};
  sa.sa_handler = taketerminal;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaddset(&sa.sa_mask, SIGTTOU);
  sigaction(SIGUSR1, &sa, nullptr);
  sigaction(SIGUSR2, &sa, nullptr);
  pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    // Taking the terminal from outside its foreground group needs SIGTTOU
    // held off for the moment.
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(STDIN_FILENO, getpid());
    sigprocmask(SIG_SETMASK, &old, nullptr);
    execute(argv);
  }
  setpgid(job, job);
  ledjob = job;
  int st;
  while (waitpid(job, &st, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(st)) {
    signal(WTERMSIG(st), SIG_DFL);
    kill(getpid(), WTERMSIG(st));
  }
  _exit(WIFEXITED(st) ? WEXITSTATUS(st) : 127);
}

}  // namespace

ptysession::ptysession(const std::vector<std::string>& argv,
                       const environment& env, bool plain, bool asjob)
    : plain_(plain) {
  // The terminal's side stays open here too, so that the terminal and its
  // settings outlive the program.
  if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
  tcgetattr(slave_, &start_);
  pid_ = fork();
  if (pid_ == 0) {
    close(master_);
    login_tty(slave_);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (asjob) leadjob(argv);
    execute(argv);
  }
  job_ = pid_;
  // The job is the terminal's foreground process group once it has taken
  // the terminal, and its pid is that group's.
  for (long long deadline = nowms() + 5000; asjob && nowms() < deadline;) {
    pid_t foreground = tcgetpgrp(master_);
    if (foreground > 0 && foreground != pid_) {
      job_ = foreground;
      break;
    }
    struct timespec t = {0, 1000 * 1000};
    nanosleep(&t, nullptr);
  }
}

namespace {

// Waits up to five seconds for the terminal's foreground group to be `group`.
void waitforeground(int master, pid_t group) {
  for (long long deadline = nowms() + 5000; tcgetpgrp(master) != group && nowms() < deadline;) {
    struct timespec t = {0, 1000 * 1000};
    nanosleep(&t, nullptr);
  }
  EXPECT_EQ(group, tcgetpgrp(master));
}

}  // namespace

void ptysession::background() {
  kill(pid_, SIGUSR1);
  waitforeground(master_, pid_);
}

void ptysession::foreground() {
  kill(pid_, SIGUSR2);
  waitforeground(master_, job_);
}

ptysession::~ptysession() {
  if (running()) {
    if (job_ != pid_) kill(job_, SIGKILL);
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
  for (long long deadline = nowms() + 10000; running() && nowms() < deadline;) {
    struct timespec t = {0, 10 * 1000 * 1000};
    nanosleep(&t, nullptr);
  }
  // A program that does not end when it should is ended, and its status
  // shows it.
  if (running()) {
    if (job_ != pid_) kill(job_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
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
