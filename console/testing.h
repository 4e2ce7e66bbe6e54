// Helpers for the tests: the expected screen texts, written out independently
// of the program's own, and a way to run a built program on scripted input.

#ifndef CONSOLE_TESTING_H_
#define CONSOLE_TESTING_H_

#include <string>

// Turns readable text into the bytes the program writes: the box-drawing
// look-alikes ║ ═ ╔ ╗ ╚ ╝ ╦ ╩ ╠ ╣ ╬ « » become their code page 437 codes.
std::string cp437(const std::string& utf8);

// The expected texts, byte for byte.
std::string expectedbanner(const std::string& exchange);
extern const char expectedprompt[];
extern const char expectedfarewell[];
std::string expectedhead();
std::string expectedrow(const std::string& record);
std::string expectedfoot();

// A listing of the given rows, ended by ESC, end of input or its last row.
std::string expectedtable(const std::initializer_list<std::string>& records);

struct runresult {
  std::string out;
  int status;  // as from waitpid
};

// Runs the program with `input` through a pipe on standard input and
// standard output through a pipe, and waits for it to end.
runresult runpiped(const std::string& program, const std::string& input);

#endif  // CONSOLE_TESTING_H_

// The inverse of cp437() for the box-drawing characters: what a UTF-8
// display shows for the program's bytes.
std::string utf8(const std::string& cp437text);
