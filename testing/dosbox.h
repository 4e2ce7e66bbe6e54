// Runs DOS programs in DOSBox for the tests: with standard input from a file,
// or with keys typed at the console, and standard output into a file.
//
// DOSBox takes no keys from outside, so the keys are typed from inside: the
// helper KEYS.COM (dos_keys.S) is run before the program and feeds them to
// the BIOS keyboard buffer as the program reads them, through which DOS's
// own line input and single-key reads take them as if typed.

#ifndef TESTING_DOSBOX_H_
#define TESTING_DOSBOX_H_

#include <string>
#include <vector>

// A key as INT 16h gives it: the character in the low byte, the scan code in
// the high byte.
using doskey = unsigned short;

// Extended keys: the grey Up arrow (character E0h) and F1 (character 0).
constexpr doskey dosup = 0x48E0;
constexpr doskey dosf1 = 0x3B00;

// The keys of a US keyboard that type the text; "\r" is Enter, "\x1b" Esc,
// "\x03" Ctrl-C.
std::vector<doskey> doskeys(const std::string& text);

// The keys as KEYS.COM reads them from its file.
std::string keyfile(const std::vector<doskey>& keys);

struct dosrun {
  std::string input;          // standard input, from a file, unless
  std::vector<doskey> keys;   // there are keys: then they are typed at the console
  int memory = 0;             // paragraphs of memory for the program; 0: all there is
};

struct dosresult {
  std::string out;            // standard output
  std::string err;            // standard error, caught only when memory is set
  bool failed = true;         // an exit status other than 0
};

// Runs the program (a .COM or .EXE) once for each run, in order, in one start
// of DOSBox, and returns the results in the same order.  A test that calls
// it first skips itself with skipwithout("dosbox").
std::vector<dosresult> runindosbox(const std::string& program,
                                   const std::vector<dosrun>& runs);

// For runs of another kind: a new folder holding the program, as PROGRAM.COM
// or PROGRAM.EXE, and the helpers; and the command that starts DOSBox with the
// folder as drive C:, runs the autoexec lines and exits, where `conf` adds
// sections to DOSBox's configuration.  The caller removes the folder.
struct dosfolder {
  std::string path;     // ends in "/"
  std::string program;  // its name in the folder
};
dosfolder makedosfolder(const std::string& program);
std::vector<std::string> dosboxcommand(const dosfolder& folder, const std::string& autoexec,
                                       const std::string& conf = "");

#endif  // TESTING_DOSBOX_H_
