// The DOS programs in DOSBox write exactly what the POSIX programs write for
// the same input, CR LF aside: with standard input redirected from a file,
// and with keys typed at the console (see dosbox.h), which the POSIX program
// gets through a pipe as one byte a key.  KOLT and BRUV are .COM programs;
// T12K, an edition of 12,000 records made up for these tests, is too big for
// a .COM and is an .EXE.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "listings/listing.h"
#include "testing/dosbox.h"
#include "testing/testing.h"

#ifdef T12K_PORT
extern const listing edition_T12K;
#endif

namespace {

// The output has CR LF line ends and otherwise what the POSIX program wrote.
void expectcrlfof(const std::string& want, const std::string& got,
                  const std::string& input) {
  EXPECT_EQ(want, withoutcr(got)) << "input \"" << input.substr(0, 40) << '"';
  EXPECT_EQ(std::string::npos, ("\n" + got).find("\n\n"));
  EXPECT_EQ(withoutcr(got).size() + std::count(want.begin(), want.end(), '\n'),
            got.size());
}

void expectsameasposix(const std::string& com, const std::string& posix,
                       const listing& l) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  std::vector<dosrun> runs;
  for (const std::string& input : portsessions(l.count)) runs.push_back({input, {}});
  std::vector<dosresult> results = runindosbox(com, runs);
  ASSERT_EQ(runs.size(), results.size());
  for (size_t i = 0; i < runs.size(); i++) {
    expectcrlfof(runpiped(posix, runs[i].input).out, results[i].out, runs[i].input);
    EXPECT_FALSE(results[i].failed);
  }
}

// The value of a symbol of the program's link.
int linksymbol(const std::string& elf, const std::string& symbol) {
  std::istringstream symbols(runpiped({"nm", elf}, "").out);
  std::string value, type, name;
  while (symbols >> value >> type >> name)
    if (name == symbol) return std::stoi(value, nullptr, 16);
  ADD_FAILURE() << "no " << symbol << " in " << elf;
  return 0;
}

// Queries about the end of record i and the start of record i + 1, for each
// i picked, each followed by a key for every record that holds it: runs
// from one record into the next, which the scan of all the records as one
// text must not count, and the two pieces alone, found at a record's very
// end and start.  A query that many records hold is left out.
std::string acrossrecords(const listing& l, const std::vector<int>& picks) {
  std::string session;
  for (int i : picks) {
    if (i + 1 >= l.count) continue;
    const std::string a = l.namentick[i], b = l.namentick[i + 1];
    for (auto [k, m] : {std::pair{1, 1}, {2, 3}, {5, 5}, {25, 5}, {5, 0}, {0, 6}}) {
      const std::string q = a.substr(a.size() - k) + b.substr(0, m);
      const size_t found = recordscontaining(l, q).size();
      if (found <= 40) session += q + "\n" + std::string(found, ' ');
    }
  }
  return session + "\n";
}

// The paragraphs of memory the program needs, by its link.
int memoryparagraphs(const std::string& elf) {
  return linksymbol(elf, "__memory_paragraphs");
}

// The same runs of the DOS and the POSIX program write the same, and the DOS
// program ends with status 0.  Keys typed at the console come to the POSIX
// program as its input, one byte a key.
void expectrunsasposix(const std::string& program, const std::string& posix,
                       const std::vector<dosrun>& runs,
                       const std::vector<std::string>& posixinputs) {
  std::vector<dosresult> results = runindosbox(program, runs);
  ASSERT_EQ(runs.size(), results.size());
  for (size_t i = 0; i < runs.size(); i++) {
    expectcrlfof(runpiped(posix, posixinputs[i]).out, results[i].out, posixinputs[i]);
    EXPECT_FALSE(results[i].failed);
  }
}

// A 16-bit field of the MZ header.
unsigned headerfield(const std::string& exe, int at) {
  return static_cast<unsigned char>(exe[at]) |
         static_cast<unsigned char>(exe[at + 1]) << 8;
}

// The records to look up one by one in the .EXE: the first, the last, and
// the two on either side of every 64 KB boundary of the image, found from
// where the records lie in the file.
std::vector<int> recordstotry(const std::string& exe, const listing& l) {
  const size_t header = headerfield(exe, 8) * 16;
  const size_t start = exe.find(l.namentick[0]) - header;
  std::vector<int> picks = {0, l.count - 1};
  for (size_t boundary = 0x10000; boundary < start + 30 * l.count; boundary += 0x10000) {
    int i = static_cast<int>((boundary - start) / 30);  // holds the boundary or begins at it
    for (int pick : {i - 1, i, i + 1})
      if (pick >= 0 && pick < l.count) picks.push_back(pick);
  }
  return picks;
}

// The far end of a serial line that DOSBox connects to a TCP port.
class serialline {
 public:
  serialline() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      ADD_FAILURE() << "no TCP port for the serial line";
    port_ = ntohs(a.sin_port);
  }
  ~serialline() {
    close(listener_);
    if (line_ >= 0) close(line_);
  }
  // DOSBox's configuration of COM1 as this line's far end.
  std::string config() const {
    return "[serial]\nserial1=nullmodem server:127.0.0.1 port:" + std::to_string(port_) +
           " transparent:1\n";
  }

  // Waits for the text to arrive and returns what came up to its end, or
  // all that came if it did not.
  std::string expect(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (received_.find(text) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      if (line_ < 0) {
        if (!ready(listener_)) continue;
        line_ = accept(listener_, nullptr, nullptr);
      } else if (ready(line_)) {
        char buf[4096];
        ssize_t n = read(line_, buf, sizeof buf);
        if (n <= 0) break;
        received_.append(buf, n);
      }
    }
    size_t end = received_.find(text);
    end = end == std::string::npos ? received_.size() : end + text.size();
    std::string got = received_.substr(0, end);
    received_.erase(0, end);
    return got;
  }

  void send(const std::string& bytes) {
    if (line_ < 0 || write(line_, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
      ADD_FAILURE() << "the serial line is not connected";
  }

 private:
  static bool ready(int fd) {
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 100) > 0;
  }
  int listener_ = -1, line_ = -1, port_ = 0;
  std::string received_;
};

// The text with every line end made CR LF, as the DOS programs write it.
std::string withcrlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// An empty 160 KB floppy disk, FAT12: 512-byte sectors, one a cluster, one
// reserved, two FATs of one sector, 64 root entries; 313 clusters of data.
constexpr int floppyclusters = 313;

std::string emptyfloppy() {
  std::string disk(320 * 512, '\0');
  const unsigned char bootsector[] = {
      0xEB, 0x3C, 0x90, 'T', 'E', 'S', 'T', 'D', 'I', 'S', 'K',
      0x00, 0x02,  // bytes a sector
      0x01,        // sectors a cluster
      0x01, 0x00,  // reserved sectors
      0x02,        // FATs
      0x40, 0x00,  // root directory entries
      0x40, 0x01,  // sectors
      0xFE,        // media: 160 KB, one side, 8 sectors a track
      0x01, 0x00,  // sectors a FAT
      0x08, 0x00,  // sectors a track
      0x01, 0x00,  // heads
  };
  disk.replace(0, sizeof bootsector, reinterpret_cast<const char*>(bootsector),
               sizeof bootsector);
  disk[510] = '\x55', disk[511] = '\xAA';
  for (int fat : {1, 2}) disk.replace(fat * 512, 3, "\xFE\xFF\xFF");
  return disk;
}

}  // namespace

TEST(Dos, KoltComWritesWhatThePosixProgramWrites) {
  expectsameasposix(KOLT_PORT, KOLT_PROGRAM, edition_KOLT);
}

TEST(Dos, BruvComWritesWhatThePosixProgramWrites) {
  expectsameasposix(BRUV_PORT, BRUV_PROGRAM, edition_BRUV);
}

TEST(Dos, AQueryAcrossTwoRecordsIsNotFound) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  const listing& l = edition_KOLT;
  const std::string input = acrossrecords(l, {0, 1, 500, 1000, l.count - 2});
  expectrunsasposix(KOLT_PORT, KOLT_PROGRAM, {{input, {}}}, {input});
}

// A DOS text stream ends at a Ctrl-Z: a file made with COPY CON ends in one.
// Nothing after it is read, not even beyond the first buffer's kilobyte:
// the queries there, if read, would list more.
TEST(Dos, CtrlZEndsRedirectedInput) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  std::string unread;
  while (unread.size() < 2048) unread += "zenith\r\n   ";
  const std::string before = "zenith\r\n\x1b";
  // A query long enough that the Ctrl-Z after it is the first kilobyte's
  // last byte.
  const std::string filler = std::string(1023 - before.size() - 2, 'x') + "\r\n";
  const std::vector<std::string> inputs = {
      "zenith\r\n\x1b\x1azenith\r\n",  // at the start of a line
      "zenith\r\n \x1a  \r\n",         // at a key wait
      "zenith\r\n \x1a" + unread,       // at a key wait, more than a kilobyte before the end
      before + filler + "\x1a" + unread, // as the first kilobyte's last byte
  };
  ASSERT_EQ(1023u, inputs[3].find('\x1a'));
  std::vector<dosrun> runs;
  for (const std::string& input : inputs) runs.push_back({input, {}});
  std::vector<dosresult> results = runindosbox(KOLT_PORT, runs);
  ASSERT_EQ(runs.size(), results.size());
  for (size_t i = 0; i < runs.size(); i++) {
    std::string before = inputs[i].substr(0, inputs[i].find('\x1a'));
    expectcrlfof(runpiped(KOLT_PROGRAM, before).out, results[i].out, inputs[i]);
  }
}

// Standard input from a file on another drive than C: is a file all the
// same.  DOS tells a file from a device by bit 7 of its device information
// and gives the drive's number in the low bits, where D: (3) has bit 0 set,
// which for a device means the console.  Keys waiting at the console would
// end the listing at its first row, if the program took them instead.
TEST(Dos, InputFromAFileOnDriveDIsNotTheConsole) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  dosfolder folder = makedosfolder(KOLT_PORT);
  std::filesystem::create_directory(folder.path + "d");
  const std::string input = "zenith\r\n   \r\n\r\n";
  writefile(folder.path + "d/IN.TXT", input);
  writefile(folder.path + "ESC.BIN", keyfile(doskeys("\x1b\x1b\x1b\x1b\r\r")));
  std::vector<std::string> dosbox = dosboxcommand(
      folder, "mount d " + folder.path + "d\n"
              "KEYS ESC.BIN\n" + folder.program + " < D:\\IN.TXT > OUT.TXT\n"
              "IF NOT ERRORLEVEL 1 ECHO 0 > STATUS.TXT\n");
  runresult r = runpiped(dosbox, "");
  EXPECT_EQ(0, r.status) << r.out;
  expectcrlfof(runpiped(KOLT_PROGRAM, input).out, readfile(folder.path + "OUT.TXT"), input);
  EXPECT_EQ("0", readfile(folder.path + "STATUS.TXT").substr(0, 1));
  std::filesystem::remove_all(folder.path);
}

// Keys typed at the console: the line through DOS's line input, each key
// through its single-key read.  DOSBox's line input takes Ctrl-C as a plain
// character, not as a break, so ending the program with Ctrl-C at the prompt
// cannot be shown here.
TEST(Dos, ConsoleKeysDoWhatTheyDoOnPosix) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  auto keys = [](std::vector<doskey> k) {
    // Spare Enters: a program that took too few keys ends at once instead of
    // waiting for more to the timeout.  A right one has ended before them.
    for (doskey spare : doskeys("\r\r\r\r")) k.push_back(spare);
    return k;
  };
  auto text = [&](const std::string& typed) { return keys(doskeys(typed)); };
  std::vector<doskey> extended = doskeys("zenith\r");
  for (doskey k : {dosup, dosf1}) extended.push_back(k);
  for (doskey k : doskeys("x\r")) extended.push_back(k);
  const struct {
    const char* what;
    std::vector<doskey> keys;
    std::string posixinput;  // one byte for each key; any for an extended key
  } sessions[] = {
      {"a line, then keys without Enter", text("zenith\r  x\r"), "zenith\n  x\n"},
      {"Esc ends a listing; the next starts afresh",
       text("zenith\r\x1bzenith\r \x1b\r"), "zenith\n\x1bzenith\n \x1b\n"},
      {"an arrow and a function key are one key each", keys(extended),
       "zenith\n  x\n"},
      {"Ctrl-C at the key wait is a key", text("zenith\r\x03\x03\x03\r"),
       "zenith\n\x03\x03\x03\n"},
      {"Ctrl-Z and Enter at the prompt end the input", text("\x1a\r"), ""},
  };
  std::vector<dosrun> runs;
  for (const auto& s : sessions) runs.push_back({"", s.keys});
  std::vector<dosresult> results = runindosbox(KOLT_PORT, runs);
  ASSERT_EQ(runs.size(), results.size());
  for (size_t i = 0; i < runs.size(); i++) {
    SCOPED_TRACE(sessions[i].what);
    expectcrlfof(runpiped(KOLT_PROGRAM, sessions[i].posixinput).out, results[i].out,
                 sessions[i].posixinput);
    EXPECT_FALSE(results[i].failed);
  }
}

// With one paragraph less memory than it needs, the program says so on
// standard error and ends; with exactly what it needs, less than 64 KB, it
// runs as ever.
void expectmemorychecked(const std::string& com, const std::string& elf,
                         const std::string& posix) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  int need = memoryparagraphs(elf);
  ASSERT_GT(need, 0);
  ASSERT_LT(need, 0x1000);
  const std::string input = "zenith\r\n   \r\n\r\n";
  std::vector<dosresult> results =
      runindosbox(com, {{input, {}, need - 1}, {input, {}, need}});
  ASSERT_EQ(2u, results.size());
  EXPECT_EQ("", results[0].out);
  EXPECT_EQ("Not enough memory: this program needs " + std::to_string(need * 16) +
                " bytes.\r\n",
            results[0].err);
  EXPECT_TRUE(results[0].failed);
  expectcrlfof(runpiped(posix, input).out, results[1].out, input);
  EXPECT_EQ("", results[1].err);
  EXPECT_FALSE(results[1].failed);
}

TEST(Dos, KoltComChecksItHasTheMemoryItNeeds) {
  expectmemorychecked(KOLT_PORT, DOS_BUILD_DIR "/edition_KOLT.elf", KOLT_PROGRAM);
}

TEST(Dos, BruvComChecksItHasTheMemoryItNeeds) {
  expectmemorychecked(BRUV_PORT, DOS_BUILD_DIR "/edition_BRUV.elf", BRUV_PROGRAM);
}

// A write that the disk takes short ends the program with one line on
// standard error and status 1, as a failed write does on POSIX.  Drive D: is
// a floppy disk filled up to 1.5 KB, as DOS counts its free space: the
// output's first 1,024-byte write fits, the second only in part.
TEST(Dos, AFullDiskEndsTheProgramWithAMessage) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  dosfolder folder = makedosfolder(KOLT_PORT);
  writefile(folder.path + "FLOPPY.IMG", emptyfloppy());
  // It leaves four clusters; DOSBox counts three of them free once it is
  // copied, which is what the program finds.
  writefile(folder.path + "FILL.BIN", std::string((floppyclusters - 4) * 512, 'f'));
  const std::string input = " \n" + std::string(edition_KOLT.count, ' ') + "\n";
  writefile(folder.path + "IN.TXT", withcrlf(input));
  // LOWMEM, with all the memory a .COM can take, for its standard error.
  std::vector<std::string> dosbox = dosboxcommand(
      folder, "imgmount d " + folder.path + "FLOPPY.IMG -t floppy\n"
              "COPY FILL.BIN D:\\\n"
              "DIR D: > DIR.TXT\n"
              "LOWMEM 4096 ERR.TXT " + folder.program + " < IN.TXT > D:\\OUT.TXT\n"
              "IF NOT ERRORLEVEL 1 ECHO 0 > STATUS.TXT\n"
              "COPY D:\\OUT.TXT OUT.TXT\n");
  runresult r = runpiped(dosbox, "");
  EXPECT_EQ(0, r.status) << r.out;
  std::smatch free;
  const std::string dir = readfile(folder.path + "DIR.TXT");
  ASSERT_TRUE(std::regex_search(dir, free, std::regex("([0-9,]+) Bytes free", std::regex::icase)))
      << dir;
  std::string digits = free[1];
  digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
  const size_t room = std::stoul(digits);
  ASSERT_EQ(512u, room % 1024) << "room for " << room << " bytes";

  EXPECT_EQ("Cannot write to standard output: the disk is full.\r\n",
            readfile(folder.path + "ERR.TXT"));
  EXPECT_EQ("", readfile(folder.path + "STATUS.TXT")) << "exit status 0";
  const std::string want = withcrlf(runpiped(KOLT_PROGRAM, input).out);
  ASSERT_GT(want.size(), room + 1024);
  EXPECT_EQ(want.substr(0, room), readfile(folder.path + "OUT.TXT"));
  std::filesystem::remove_all(folder.path);
}

// A terminal on a serial line (CTTY AUX, KOLT < COM1): DOSBox's COM1 is a TCP
// connection to the test.  Everything written must arrive before the program
// waits for the answer to it.  DOSBox's serial read ends after a second
// without a byte, which the program takes as the end of its input, so output
// held back until input comes in ends the session early.
TEST(Dos, OutputIsSentBeforeEachWaitOnASerialLine) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  serialline line;
  dosfolder folder = makedosfolder(KOLT_PORT);
  std::vector<std::string> dosbox =
      dosboxcommand(folder, folder.program + " < COM1 > COM1\n", line.config());
  runresult r;
  std::thread run([&] { r = runpiped(dosbox, ""); });

  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  auto row = [&](int i) {  // as it comes, CR LF at its end
    std::string r = expectedrow(rows[i]);
    return r.insert(r.size() - 1, "\r");
  };
  const std::string prompt = "program > ";
  EXPECT_EQ(expectedbanner("KOLT") + expectedprompt, withoutcr(line.expect(prompt)));
  line.send("zenith\r\n");
  EXPECT_EQ(expectedhead() + expectedrow(rows[0]), withoutcr(line.expect(row(0))));
  line.send(" ");
  EXPECT_EQ(expectedrow(rows[1]), withoutcr(line.expect(row(1))));
  line.send("\x1b");
  EXPECT_EQ(expectedfoot() + expectedprompt, withoutcr(line.expect(prompt)));
  // The farewell is not awaited: DOSBox may end before its serial port has
  // sent it.
  line.send("\r\n");
  run.join();
  EXPECT_EQ(0, r.status);
  std::filesystem::remove_all(folder.path);
}

// Output on a serial line, keys at the console (KOLT > COM1): each row must
// be sent before the program waits for the key after it.  KEYS.COM sends a
// byte 01h out of COM1 each time the program waits for a key, so the line
// shows what the program had sent by then.
TEST(Dos, EachRowIsSentBeforeTheKeyWaitWithOutputOnASerialLine) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  serialline line;
  dosfolder folder = makedosfolder(KOLT_PORT);
  writefile(folder.path + "TYPED.BIN", keyfile(doskeys("zenith\r   \r")));
  std::vector<std::string> dosbox = dosboxcommand(
      folder, "KEYS TYPED.BIN COM1\n" + folder.program + " > COM1\n", line.config());
  runresult r;
  std::thread run([&] { r = runpiped(dosbox, ""); });

  const std::string wait = "\x01";
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  ASSERT_EQ(3u, rows.size());
  // The farewell is not awaited, as above.
  const std::string want =
      withcrlf(expectedbanner("KOLT") + expectedprompt) + std::string(7, wait[0]) +
      withcrlf(expectedhead() + expectedrow(rows[0])) + wait + withcrlf(expectedrow(rows[1])) +
      wait + withcrlf(expectedrow(rows[2])) + wait +
      withcrlf(expectedfoot() + expectedprompt) + wait;
  EXPECT_EQ(want, line.expect(want));
  run.join();
  EXPECT_EQ(0, r.status);
  std::filesystem::remove_all(folder.path);
}

// T12K.EXE's tests, in a build that makes it (a DOS_EXE_MEMORY too small
// for its records leaves it out).
#ifdef T12K_PORT

// The 12,000 records of the .EXE lie in segments beyond the program's own:
// each query must find the one record it names, wherever the record lies,
// and a query of one blank must list them all in order.
TEST(Dos, LargeEditionExeWritesWhatThePosixProgramWrites) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  const listing& l = edition_T12K;
  const std::string exe = readfile(T12K_PORT);
  ASSERT_EQ("MZ", exe.substr(0, 2));
  std::vector<int> picks = recordstotry(exe, l);
  ASSERT_GE(picks.size(), 2u + 5 * 3) << "12,000 records cross five 64 KB boundaries";

  std::string lookups;
  for (int i : picks) {
    ASSERT_EQ(1u, recordscontaining(l, l.namentick[i]).size()) << l.namentick[i];
    lookups += std::string(l.namentick[i]) + "\n ";
  }
  const std::string miss = "NO SUCH COMPANY";
  ASSERT_TRUE(recordscontaining(l, miss).empty());
  const std::vector<std::string> inputs = {lookups + "\n",
                                          " \n" + std::string(l.count, ' ') + "\n",
                                          miss + "\n\n", acrossrecords(l, picks)};
  std::vector<dosrun> runs;
  for (const std::string& input : inputs) runs.push_back({input, {}});
  expectrunsasposix(T12K_PORT, T12K_PROGRAM, runs, inputs);
}

// The console path of the .EXE: lines through DOS's line input, keys one at
// a time, over records on both sides of the first 64 KB boundary.
TEST(Dos, LargeEditionExeTakesKeysAtTheConsole) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  const listing& l = edition_T12K;
  std::vector<int> picks = recordstotry(readfile(T12K_PORT), l);
  ASSERT_GE(picks.size(), 5u);
  const std::string before = l.namentick[picks[2]], across = l.namentick[picks[3]];
  // A piece of the ticker field that the record across the boundary shares
  // with others, so that the listing pauses more than once.
  const std::string ticker = across.substr(25, 2);
  ASSERT_GE(recordscontaining(l, ticker).size(), 3u) << ticker;
  const std::vector<std::string> typed = {
      before + "\r " + across + "\rx\r",  // each record found, a key after it
      ticker + "\r  \x1b\r",              // two keys, then Esc ends the listing
      ticker + "\r\x03\x1b\r",            // Ctrl-C at the key wait is a key
  };
  std::vector<dosrun> runs;
  std::vector<std::string> posixinputs;
  for (const std::string& t : typed) {
    std::vector<doskey> keys = doskeys(t + "\r\r\r");  // spare Enters, as above
    runs.push_back({"", keys});
    std::string input = t;
    std::replace(input.begin(), input.end(), '\r', '\n');
    posixinputs.push_back(input);
  }
  expectrunsasposix(T12K_PORT, T12K_PROGRAM, runs, posixinputs);
}

// The header asks DOS for the memory the image and its stack take, least and
// most alike, and its sizes agree with the file; DOS starts the program with
// exactly that much, and not with a paragraph less.  DOSBox loads the last
// 512-byte page whole, however little of it the file holds, so it needs
// the rest of that page as well.
TEST(Dos, LargeEditionExeNeedsOnlyTheMemoryItsImageAndStackTake) {
  const std::string exe = readfile(T12K_PORT);
  ASSERT_EQ("MZ", exe.substr(0, 2));
  const unsigned lastpage = headerfield(exe, 2), pages = headerfield(exe, 4);
  EXPECT_EQ(exe.size(), (pages - 1) * 512 + (lastpage ? lastpage : 512));
  EXPECT_EQ(0u, headerfield(exe, 6)) << "relocations";
  const size_t imageparagraphs = (exe.size() - headerfield(exe, 8) * 16 + 15) / 16;
  const unsigned least = headerfield(exe, 10), most = headerfield(exe, 12);
  EXPECT_EQ(least, most);
  // SS:SP, the stack's top, is the end of the extra memory.
  const size_t stacktop = headerfield(exe, 14) * 16 + headerfield(exe, 16);
  EXPECT_EQ((imageparagraphs + least) * 16, (stacktop + 15) / 16 * 16);
  // With the PSP: what the link says the program needs, about 360 KB.
  const int need = linksymbol(DOS_BUILD_DIR "/test_edition_T12K.elf", "__memory_needed") / 16;
  EXPECT_EQ(16 + imageparagraphs + least, static_cast<size_t>(need));

  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  const int dosboxneed = 16 + (pages * 512 - headerfield(exe, 8) * 16 + 15) / 16 + least;
  ASSERT_LT(dosboxneed - need, 32);
  const std::string input = "ZZZ\r\n \r\n\r\n";
  std::vector<dosresult> results =
      runindosbox(T12K_PORT, {{input, {}, dosboxneed - 1}, {input, {}, dosboxneed}});
  ASSERT_EQ(2u, results.size());
  EXPECT_EQ("LOWMEM.COM: cannot run the program with that little memory\r\n",
            results[0].out);
  EXPECT_TRUE(results[0].failed);
  expectcrlfof(runpiped(T12K_PROGRAM, input).out, results[1].out, input);
  EXPECT_FALSE(results[1].failed);
}

// An edition bigger than conventional memory holds stops the build, with a
// message that says what it would need and what room there is.
TEST(Dos, ListingTooBigForConventionalMemoryIsRefused) {
  char dir[] = "/tmp/dostestXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string out = std::string(dir) + "/T12K_far.cc";
  runresult r = runpiped({"sh", "-c", std::string(T12K_DOS_LISTING) + " " + out + " 11999 2>&1"}, "");
  EXPECT_NE(0, r.status);
  EXPECT_EQ("T12K: 12,000 records (360,000 bytes) are too many for a DOS program: an .EXE "
            "has room for 11,999 records (359,970 bytes) in the conventional memory it "
            "may take.\n",
            r.out);
  EXPECT_FALSE(std::filesystem::exists(out));
  // Room for exactly its records is enough.
  r = runpiped({"sh", "-c", std::string(T12K_DOS_LISTING) + " " + out + " 12000 2>&1"}, "");
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_TRUE(std::filesystem::exists(out));
  std::filesystem::remove_all(dir);
}

#endif  // T12K_PORT
