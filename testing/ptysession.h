// A program running on a fresh pseudo-terminal, for the tests that type at
// it as a person would.

#ifndef TESTING_PTYSESSION_H_
#define TESTING_PTYSESSION_H_

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <utility>
#include <vector>

class ptysession {
 public:
  using environment = std::vector<std::pair<std::string, std::string>>;

  // Starts argv on a new terminal with these variables set.  With `plain`,
  // what the program writes is read without carriage returns and without
  // terminal control sequences (for consoles that draw with them).  With
  // `asjob`, a small stand-in for a shell leads the terminal's session and
  // runs the program as its foreground job, so that the program can be
  // stopped by SIGTSTP as under a shell with job control (the kernel ignores
  // it for a process group that no shell could continue).
  ptysession(const std::vector<std::string>& argv, const environment& env,
             bool plain = false, bool asjob = false);
  ~ptysession();

  void type(const std::string& keys);

  // Everything the program writes until `text` has come and then nothing
  // more for a moment, with the terminal's CR LF line ends back to LF.
  std::string expect(const std::string& text);

  // What a shell's bg and fg do to the terminal (with `asjob`): it goes to
  // the stand-in shell's own process group, or back to the job's.  The job
  // is neither stopped nor continued here.
  void background();
  void foreground();

  // Waits for the program to end and returns its waitpid status; one that
  // is still running after ten seconds is killed.
  int status();
  bool running();
  pid_t pid() const { return job_; }

  // The terminal's own side, open on the very file the program has as its
  // standard input and output: for tcflow, and for file status flags such
  // as O_NONBLOCK, which all who share that open file see.
  int slave() const { return slave_; }

  // The terminal's settings now, and as they were before the program ran.
  struct termios settings();
  const struct termios& start() const { return start_; }

 private:
  bool readfor(long long ms);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;  // the process started, which is the job or leads it
  pid_t job_ = -1;  // the program
  int status_ = -1;
  bool plain_;
  struct termios start_;
  std::string raw_, seen_;
};

#endif  // TESTING_PTYSESSION_H_
