// End-to-end: the built programs run on scripted input through a pipe, and
// everything they write is compared byte for byte.  Without a terminal on
// standard input, lines and keys are the bytes of the one input stream.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "listings/listing.h"
#include "testing/testing.h"

extern const listing edition_T12K;

namespace {

const std::string kolt = KOLT_PROGRAM;
const std::string bruv = BRUV_PROGRAM;

const std::string zenithrows[] = {
    "ZENITH ELECTRONICS CORP  ZE   ",
    "ZENITH LABORATORIES INC  ZEN  ",
    "ZENITH NATIONAL INSURANCEZNT  ",
};

// The table of the ZENITH query, ended after its first `rows` rows.
std::string zenith(int rows) {
  return expectedtable(std::vector<std::string>(zenithrows, zenithrows + rows));
}

// What a run writes: the banner, then a prompt before each table and one
// before the farewell.
std::string run(const std::string& exchange,
                std::initializer_list<std::string> tables) {
  std::string out = expectedbanner(exchange) + expectedprompt;
  for (const std::string& t : tables) out += t + expectedprompt;
  return out + expectedfarewell;
}

std::string wholelisting(const listing& l) {
  std::string t = expectedhead();
  for (int i = 0; i < l.count; i++) t += expectedrow(l.namentick[i]);
  return t + expectedfoot();
}

void expectrun(const std::string& program, const std::string& input,
               const std::string& want) {
  runresult r = runpiped(program, input);
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
      << "status " << r.status;
  EXPECT_EQ(want, r.out);
}

// The program between two pipes, given its input a piece at a time, as
// another program would talk to it: each piece only once the output before
// it has come, so what the program writes before a wait must reach the pipe
// while it waits.
class pipedsession {
 public:
  explicit pipedsession(const std::string& program) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[0]), close(in[1]), close(out[0]), close(out[1]);
      execl(program.c_str(), program.c_str(), nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    signal(SIGPIPE, SIG_IGN);  // a program that ended early fails send()
    in_ = in[1];
    out_ = out[0];
  }
  ~pipedsession() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
  }

  void send(const std::string& bytes) {
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(in_, bytes.data(), bytes.size()));
  }
  void endinput() { close(in_), in_ = -1; }

  // What the program writes until the output ends with `text`, or all it
  // wrote if that does not come within a few seconds.
  std::string expect(const std::string& text) {
    std::string got;
    struct pollfd p = {out_, POLLIN, 0};
    while (got.size() < text.size() ||
           got.compare(got.size() - text.size(), text.size(), text) != 0) {
      if (poll(&p, 1, 5000) < 1) break;
      char buf[4096];
      ssize_t n = read(out_, buf, sizeof buf);
      if (n < 1) break;
      got.append(buf, n);
    }
    return got;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
};

// KOLT started on the given descriptors as standard input and output, with
// standard error read through a pipe and SIGPIPE as given.
struct started {
  pid_t pid;
  int err;
};

started start(int in, int out, void (*sigpipe)(int) = SIG_DFL) {
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) return {-1, -1};
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, sigpipe);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execl(kolt.c_str(), kolt.c_str(), nullptr);
    _exit(127);
  }
  close(err[1]);
  return {pid, err[0]};
}

std::string readall(int fd) {
  std::string all;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) all.append(buf, n);
  close(fd);
  return all;
}

// Waits for the program; its status, and what it wrote to standard error.
int finish(const started& s, std::string* err) {
  *err = readall(s.err);
  int status;
  waitpid(s.pid, &status, 0);
  return status;
}

// A pipe whose ends close on exec, so that the program holds only what it
// was given.
struct pipeends {
  int read = -1, write = -1;
  pipeends() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) == 0) read = fds[0], write = fds[1];
  }
};

// A pipe that already holds all of `input`, and is closed for writing.
int inputpipe(const std::string& input) {
  pipeends p;
  EXPECT_EQ(static_cast<ssize_t>(input.size()),
            write(p.write, input.data(), input.size()));
  close(p.write);
  return p.read;
}

void sleepms(int ms) {
  struct timespec t = {0, ms * 1000L * 1000L};
  nanosleep(&t, nullptr);
}

bool exitedwith(int status, int code) {
  return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

}  // namespace

TEST(Session, EverythingWrittenReachesThePipeBeforeEachWait) {
  pipedsession s(kolt);
  std::string first = expectedhead() + expectedrow(zenithrows[0]);
  ASSERT_EQ(expectedbanner("KOLT") + expectedprompt, s.expect(expectedprompt));
  s.send("zenith\n");
  ASSERT_EQ(first, s.expect(first));
  s.send(" ");
  ASSERT_EQ(expectedrow(zenithrows[1]), s.expect(expectedrow(zenithrows[1])));
  s.send("\x1b");
  ASSERT_EQ(expectedfoot() + expectedprompt, s.expect(expectedprompt));
  s.endinput();
  EXPECT_EQ(expectedfarewell, s.expect(expectedfarewell));
}

TEST(Session, EmptyLineSaysGoodByeAtOnce) {
  expectrun(kolt, "\n", run("KOLT", {}));
  expectrun(bruv, "\n", run("BRUV", {}));
}

TEST(Session, EndOfInputAtThePromptEndsLikeAnEmptyLine) {
  expectrun(kolt, "", run("KOLT", {}));
}

TEST(Session, AnyMixOfCaseFindsTheSameRows) {
  std::string want = run("KOLT", {zenith(3)});
  for (const char* query : {"zenith", "Zenith", "ZENITH", "zEnItH"})
    expectrun(kolt, std::string(query) + "\n   \n", want);
}

// A blank follows the last letter of every ticker shorter than five, so
// "AA " finds the tickers AA and SAA only, while "AA" finds names too.
TEST(Session, TrailingBlankNarrowsTheSearch) {
  const std::string aa = "ALUMINUM CO OF AMERICA   AA   ";
  const std::string saa = "SAATCHI & SAATCHI CO -ADRSAA  ";
  expectrun(kolt, "AA \nxx\n", run("KOLT", {expectedtable({aa, saa})}));
  expectrun(kolt, "aa\nxxxxxx\n",
            run("KOLT", {expectedtable({aa, "ANACOMP INC              AAC  ",
                                        "ALEXANDER & ALEXANDER SVCAAL  ",
                                        "AAR CORP                 AIR  ",
                                        "ROHM & HAAS CO           ROH  ", saa})}));
}

TEST(Session, EachEditionListsOnlyItsOwnRecords) {
  expectrun(bruv, "zenith\n\n", run("BRUV", {expectedtable({})}));
}

TEST(Session, QueryRunsAcrossTheNameIntoTheTicker) {
  expectrun(kolt, "insurancezNT\n \n",
            run("KOLT", {expectedtable({"ZENITH NATIONAL INSURANCEZNT  "})}));
}

TEST(Session, EscEndsTheListingAtTheFirstMatch) {
  expectrun(kolt, "zenith\n\x1b\n", run("KOLT", {zenith(1)}));
}

TEST(Session, EveryByteIsAKeyAndOnlyEscEndsTheListing) {
  // Enter, Ctrl-C, NUL, an arrow's bytes: each is one ordinary key here.
  expectrun(kolt, "zenith\n\n\x03A\n",
            run("KOLT", {zenith(3)}));
  expectrun(kolt, std::string("zenith\n\0x\xff\n", 11),
            run("KOLT", {zenith(3)}));
}

TEST(Session, LastRecordIsFoundAndWaitsForItsKey) {
  expectrun(kolt, "zro\nx\n",
            run("KOLT", {expectedtable({"ZERO CORP-DEL            ZRO  "})}));
  expectrun(bruv, "zdc\nx\n",
            run("BRUV", {expectedtable({"CROSBY (PHILIP) ASSOCIATEZDC  "})}));
}

// Twice over, KOLT's listing is more than the output buffer holds, which
// then fills up in the middle of a row.
TEST(Session, OneBlankListsTheWholeListing) {
  for (const listing* l : {&edition_KOLT, &edition_BRUV}) {
    std::string program = l == &edition_KOLT ? kolt : bruv;
    std::string listing = " \n" + std::string(l->count, ' ');
    expectrun(program, listing + "\n", run(l->exchange, {wholelisting(*l)}));
    expectrun(program, listing + listing + "\n",
              run(l->exchange, {wholelisting(*l), wholelisting(*l)}));
  }
}

TEST(Session, QueriesMatchUpToTheWholeRecordAndNoLonger) {
  const std::string record = "ZENITH NATIONAL INSURANCEZNT  ";
  expectrun(kolt, record + "\nx\n", run("KOLT", {expectedtable({record})}));
  expectrun(kolt, record + "X\n\n", run("KOLT", {expectedtable({})}));
  expectrun(kolt, record + record + "\n\n", run("KOLT", {expectedtable({})}));
}

// No record holds a byte above 127, so a query with one finds nothing: unless
// the byte is changed on its way, by a case rule meant for ASCII (c & 0x5F
// turns 0xFA into Z) or by stripping its top bit.  Each query here is
// ZENITH or zenith with the top bit of every byte set, or of one.
TEST(Session, BytesAbove127AreNotUpperCased) {
  expectrun(kolt, "\xDA\xC5\xCE\xC9\xD4\xC8\n\xFA\xE5\xEE\xE9\xF4\xE8\nz\xE5nith\n\n",
            run("KOLT", {expectedtable({}), expectedtable({}), expectedtable({})}));
}

TEST(Session, AFreshListingFollowsAnEsc) {
  expectrun(kolt, "zenith\n\x1bzenith\nxxx\n", run("KOLT", {zenith(1), zenith(3)}));
}

TEST(Session, EndOfInputDuringAKeyWaitEndsTheListing) {
  expectrun(kolt, "zenith\n", run("KOLT", {zenith(1)}));
  // A last line without a line end is still a query.
  expectrun(kolt, "zenith", run("KOLT", {zenith(1)}));
}

TEST(Session, CarriageReturnLineEndsAreStripped) {
  expectrun(kolt, "zenith\r\nxxx\r\n",
            run("KOLT", {zenith(3)}));
}

TEST(Session, AMegabyteLineIsOneQueryAndLeavesTheNextAlone) {
  std::string huge(1 << 20, 'z');
  expectrun(kolt, huge + "\nzenith\nxxx\n\n",
            run("KOLT", {expectedtable({}),
                         zenith(3)}));
}

// A write that fails ends the run with a line that says so, and status 1:
// at the last flush, and in the middle of two whole listings.
TEST(Stream, AFailedWriteIsReported) {
  std::string keys(edition_KOLT.count, ' ');
  for (const std::string& input : {std::string("\n"), " \n" + keys + " \n" + keys}) {
    int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    int in = inputpipe(input);
    started s = start(in, full);
    close(in), close(full);
    std::string err;
    int status = finish(s, &err);
    EXPECT_TRUE(exitedwith(status, 1)) << "status " << status;
    EXPECT_EQ("kolt: cannot write to standard output: No space left on device\n", err);
  }
}

// A read that fails does too, once what was written before is out.
TEST(Stream, AFailedReadIsReported) {
  int directory = open(".", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  pipeends out;
  started s = start(directory, out.write);
  close(directory), close(out.write);
  std::string err;
  int status = finish(s, &err);
  EXPECT_TRUE(exitedwith(status, 1)) << "status " << status;
  EXPECT_EQ("kolt: cannot read from standard input: Is a directory\n", err);
  EXPECT_EQ(expectedbanner("KOLT") + expectedprompt, readall(out.read));
}

// Another program may leave a shared descriptor non-blocking: reads and
// writes that would block are waited out, not taken as the end.
TEST(Stream, NonBlockingInputIsWaitedFor) {
  signal(SIGPIPE, SIG_IGN);  // a program that ended early fails the write
  pipeends in, out;
  fcntl(in.read, F_SETFL, O_NONBLOCK);
  started s = start(in.read, out.write);
  close(in.read), close(out.write);
  for (const std::string line : {"zenith\n", "   \n"}) {
    sleepms(100);
    ASSERT_EQ(static_cast<ssize_t>(line.size()), write(in.write, line.data(), line.size()));
  }
  close(in.write);
  std::string err;
  EXPECT_TRUE(exitedwith(finish(s, &err), 0)) << err;
  EXPECT_EQ(run("KOLT", {zenith(3)}), readall(out.read));
}

TEST(Stream, NonBlockingOutputIsWaitedFor) {
  // Two whole listings: more than a pipe holds while nobody reads it.
  std::string keys(edition_KOLT.count, ' ');
  int in = inputpipe(" \n" + keys + " \n" + keys + "\n");
  pipeends out;
  fcntl(out.write, F_SETFL, O_NONBLOCK);
  started s = start(in, out.write);
  close(in), close(out.write);
  sleepms(200);
  std::string got = readall(out.read);
  std::string err;
  EXPECT_TRUE(exitedwith(finish(s, &err), 0)) << err;
  std::string listing = wholelisting(edition_KOLT);
  EXPECT_EQ(run("KOLT", {listing, listing}), got);
}

// Output into a pipe nobody reads any more ends the program by SIGPIPE, as
// it ends other console tools; where SIGPIPE is ignored, the failed write
// is reported.
TEST(Stream, ABrokenPipeEndsTheProgram) {
  for (auto sigpipe : {SIG_DFL, SIG_IGN}) {
    int in = inputpipe("zenith\n   \n\n");
    pipeends out;
    close(out.read);
    started s = start(in, out.write, sigpipe);
    close(in), close(out.write);
    std::string err;
    int status = finish(s, &err);
    if (sigpipe == SIG_DFL) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
      EXPECT_EQ("", err);
    } else {
      EXPECT_TRUE(exitedwith(status, 1)) << "status " << status;
      EXPECT_EQ("kolt: cannot write to standard output: Broken pipe\n", err);
    }
  }
}

// An edition of 12,000 records, made up for the size tests (T12K), runs the
// same loop: the whole listing in order, its first and last records, a miss.
TEST(Session, LargeEditionListsAllItsRecords) {
  const listing& l = edition_T12K;
  ASSERT_EQ(12000, l.count);
  const std::string first = l.namentick[0], last = l.namentick[l.count - 1];
  expectrun(T12K_PROGRAM,
            " \n" + std::string(l.count, ' ') + first + "\n " + last +
                "\n NO SUCH COMPANY\n\n",
            run("T12K", {wholelisting(l), expectedtable({first}), expectedtable({last}),
                         expectedtable({})}));
}
