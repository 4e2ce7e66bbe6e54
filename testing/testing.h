// Helpers for the tests: the expected screen texts, written out independently
// of the program's own, and a way to run a built program on scripted input.

#ifndef TESTING_TESTING_H_
#define TESTING_TESTING_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listings/listing.h"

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
std::string expectedtable(const std::vector<std::string>& records);

// The records of a listing that contain the text, found the plain way.
std::vector<std::string> recordscontaining(const listing& l, const std::string& text);

struct runresult {
  std::string out;
  int status;  // as from waitpid
};

// Runs the program with `input` through a pipe on standard input and
// standard output through a pipe, and waits for it to end.
runresult runpiped(const std::string& program, const std::string& input);
runresult runpiped(const std::vector<std::string>& argv, const std::string& input);

// The run's exit status, or -1 when a signal ended it.
int exitstatus(const runresult& r);

// True, and the test to be skipped, when the tool is not on the PATH; under
// CI (the CI environment variable set) that also fails the test.
bool skipwithout(const std::string& tool);

// Runs under wine from here on use the prefix `prefix`, quietly, with its
// server and services up until this process ends.  Left to itself the
// server leaves a moment after each program, and a program that starts as
// it leaves dies of "wine client error ... Connection reset by peer", which
// a loaded machine makes likely.
void usewine(const std::string& prefix);

// Empty when listings/KOLT.cc and listings/BRUV.cc (or only the one of the
// word given) hold the listings the program comes with, whose records many
// tests check; otherwise a message that says which was replaced (./dev
// edition --replace) and how to bring it back.
std::string replacedlistings(const std::string& word = "");

// The fixture of the tests of suite Kolt or Bruv, which check that edition's
// own records: with its listing replaced they fail at the start with
// replacedlistings()'s message instead of on its records.  The test programs
// of sessions link testing/shippedlistings.cc, which checks both listings
// once for all their tests.
class shippedlistingstest : public testing::Test {
 protected:
  void SetUp() override;
};

std::string readfile(const std::string& path);
void writefile(const std::string& path, const std::string& bytes);

// A new empty folder in the system's temporary folder, its name begun with
// `prefix`, that the caller removes; empty if none could be made.
std::string newfolder(const std::string& prefix);

// A copy of the source tree at `source` without its builds (every name
// beginning with "build") or hidden files, in a new temporary folder that
// the caller removes; empty if none could be made.  For the tests that run
// ./dev, which builds and writes into its own tree.
std::string copytree(const std::string& source);

// The text with every CR LF line end turned into LF.
std::string withoutcr(const std::string& text);

// The scripted session of an edition's man page (its roff source, as
// doc/edition.1.in has it filled in): the command, as a shell reads it, and
// the records the page says it lists, each whole (30 characters).  The
// command is empty if the page has none.
struct pagesession {
  std::string command;
  std::vector<std::string> records;
};
pagesession manpagesession(const std::string& page);

#endif  // TESTING_TESTING_H_

// The inverse of cp437() for the box-drawing characters: what a UTF-8
// display shows for the program's bytes.
std::string utf8(const std::string& cp437text);

// Scripted inputs that the ports' tests run on each program and compare
// with the POSIX program's output: ZENITH, ESC at the first match, the whole
// listing of one blank, a query longer than a record, end of input during
// a key wait.  Each needs `count` keys at most for its listing.
std::vector<std::string> portsessions(int count);
