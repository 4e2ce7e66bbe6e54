/*
 * Makes the texts a test expects and runs programs to collect what they really write. The expected
 * screens are written in UTF-8 and go through cp437(), so that they compare byte for byte with the
 * output runpiped() returns; expectedtable() puts a whole listing together from head, rows and
 * foot. The tool checks also rest on runpiped(). Two functions change the whole test process:
 * runpiped() leaves SIGPIPE ignored, and usewine() sets environment variables that later programs
 * inherit. The rest compares the linked listings with the shipped ones and handles files, folders
 * and scripted sessions.
 */
#include "testing/testing.h"

#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Both directions of the conversion read this table. A look-alike is a string because it takes two
// or three bytes in UTF-8; none begins another, so the order of the pairs does not matter.
const std::pair<const char*, char> boxes[] = {
    {"║", '\xBA'}, {"═", '\xCD'}, {"╔", '\xC9'}, {"╗", '\xBB'},
    {"╚", '\xC8'}, {"╝", '\xBC'}, {"╦", '\xCB'}, {"╩", '\xCA'},
    {"╠", '\xCC'}, {"╣", '\xB9'}, {"╬", '\xCE'}, {"«", '\xAE'},
    {"»", '\xAF'}};

}  // namespace

// Only the thirteen codes of the table are translated; other bytes are copied as they are.
std::string utf8(const std::string& cp437text) {
  std::string out;
  for (char c : cp437text) {
    const char* look = nullptr;
    for (const auto& [l, code] : boxes)
      if (code == c) look = l;
    if (look)
      out += look;
    else
      out += c;
  }
  return out;
}

std::string cp437(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    bool replaced = false;
    for (const auto& [look, code] : boxes) {
      std::string l = look;
      // Near the end of the text compare() sees only the bytes left, so a look-alike cut short
      // does not match and its bytes are copied singly below.
      if (utf8.compare(i, l.size(), l) == 0) {
        out += code;
        i += l.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += utf8[i++];
  }
  return out;
}

// The exchange is set in without padding: its row has 72 characters of fixed text in a frame 76
// wide, so a name of four characters keeps the right border in line.
std::string expectedbanner(const std::string& exchange) {
  return cp437(
      "╔═════════════════════════════════════════════════«Quillmarden»══════════════╗\n"
      "║Although written in GNU C++ 12.2, this generic program should compile under ║\n"
      "║any OS and any compiler. To find out the TICKER symbol or the name          ║\n"
      "║of a company on the " + exchange + ", enter a fragment of the name (or ticker).         ║\n"
      "║Hitting the space bar will advance you through all the choices that match.  ║\n"
      "║Thus, a longer and more specific fragment of the name will return           ║\n"
      "║results faster. Hit <ESC> if you want to return to a new search.            ║\n"
      "║Send comments and suggestions to Quillmarden, via this project's issue list.║\n"
      "║Oh yeah, and no guarantees are offered for the accuracy of the data.        ║\n"
      "╚════════════════════════════════════════════════════════════════════════════╝\n");
}

const char expectedprompt[] =
    "\n\nEnter a piece of the company name or ticker symbol\n"
    "   or <Enter> to exit program > ";
const char expectedfarewell[] = "\nGood bye.\n";

std::string expectedhead() {
  return cp437(
      "╔══════════════════════════╦══════╗\n"
      "║     Company Name         ║ TICK ║\n"
      "╠══════════════════════════╬══════╣\n");
}

// A record is 25 characters of name and 5 of ticker with nothing between; the blanks added here
// fill the head's columns of 26 and 6. A record shorter than 25 makes substr throw.
std::string expectedrow(const std::string& record) {
  return cp437("║" + record.substr(0, 25) + " ║ " + record.substr(25) + "║\n");
}

std::string expectedfoot() {
  return cp437("╚══════════════════════════╩══════╝\n");
}

std::string expectedtable(const std::vector<std::string>& records) {
  std::string t = expectedhead();
  for (const std::string& r : records) t += expectedrow(r);
  return t + expectedfoot();
}

// Searches the whole record, case and all, so a text may match across the join of name and ticker,
// as TEZD does in BRUV's last record. An empty text finds every record.
std::vector<std::string> recordscontaining(const listing& l, const std::string& text) {
  std::vector<std::string> found;
  for (int i = 0; i < l.count; i++)
    if (std::string(l.namentick[i]).find(text) != std::string::npos)
      found.push_back(l.namentick[i]);
  return found;
}

int exitstatus(const runresult& r) { return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1; }

runresult runpiped(const std::string& program, const std::string& input) {
  return runpiped(std::vector<std::string>{program}, input);
}

// Input and output are served in one poll loop: if all input were written first, a program that
// filled its output pipe would wait for the test while the test waited for it. Standard error
// stays the test's own.
runresult runpiped(const std::vector<std::string>& argv,
                   const std::string& input) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {"", -1};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // The child must not keep in[1], or it would hold its own input open and never see the end of
    // it.
    close(in[0]), close(in[1]), close(out[0]), close(out[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit leaves out the exit handlers and buffered output copied from the test process; 127 is
    // the shell's status for a command not found.
    _exit(127);
  }
  // With the parent's copy of out[1] open, read would never report the end of the output.
  close(in[0]);
  close(out[1]);
  // A write larger than the room in the pipe then returns after a part, instead of blocking while
  // output goes unread.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  signal(SIGPIPE, SIG_IGN);  // the program may end before taking all input

  runresult result{"", -1};
  size_t sent = 0;
  // From here on -1 marks a closed end. Closing at once gives the program an immediate end of
  // input.
  if (input.empty()) close(in[1]), in[1] = -1;
  while (out[0] >= 0) {
    struct pollfd p[2] = {{out[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    if (poll(p, in[1] >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Any event counts, a hangup too: read then returns what is left, and 0 after that.
    if (p[0].revents) {
      char buf[65536];
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n > 0) {
        result.out.append(buf, n);
      } else {
        close(out[0]);
        out[0] = -1;
      }
    }
    if (in[1] >= 0 && p[1].revents) {
      ssize_t n = write(in[1], input.data() + sent, input.size() - sent);
      if (n > 0) sent += n;
      // A program that has closed its input makes write fail; the rest counts as sent, so that the
      // loop goes on collecting output.
      if (n < 0 && errno != EAGAIN) sent = input.size();
      if (sent == input.size()) close(in[1]), in[1] = -1;
    }
  }
  // Reached when the output ended before the input was used up. Closing comes before waitpid, as
  // the program may still be waiting for the end of its input.
  if (in[1] >= 0) close(in[1]);
  waitpid(pid, &result.status, 0);
  return result;
}

// The tool becomes part of a shell line, so it must be a plain command name. A shell is needed
// because command is built into it.
bool onpath(const std::string& tool) {
  return runpiped({"sh", "-c", "command -v " + tool + " >/dev/null"}, "").status == 0;
}

bool skipwithout(const std::string& tool) {
  if (onpath(tool)) return false;
  // CI installs every tool the tests need; there a missing one is a failure.
  if (getenv("CI")) ADD_FAILURE() << tool << " is not installed";
  // ADD_FAILURE does not leave the function, so under CI the caller is still told to skip.
  return true;
}

namespace {

void stopwine() {
  if (system("wineserver -k </dev/null >/dev/null 2>&1") != 0) {
    // Gone already.
  }
}

}  // namespace

// The variables are set at every call but the server is started only at the first, so one process
// should keep to one prefix. They are set first because the wine commands below inherit them.
void usewine(const std::string& prefix) {
  setenv("WINEDEBUG", "-all", 1);
  setenv("WINEPREFIX", prefix.c_str(), 1);
  static bool started = false;
  if (started) return;
  started = true;
  // The server needs its prefix's folder; the first program fills it.
  std::filesystem::create_directories(prefix);
  // The server, and the services the first program starts, outlive the
  // program that starts them and keep what it had open: they are started
  // here with nothing open, so that no test's pipe is held for ever.
  if (system("wineserver -p </dev/null >/dev/null 2>&1") != 0 ||
      system("wine cmd /c exit </dev/null >/dev/null 2>&1") != 0) {
    // The test's own runs say what is wrong.
  }
  atexit(stopwine);
}

namespace {

// What identifies a listing the program comes with.
struct shippedlisting {
  const char* word;
  const listing& edition;
  // The count and the two end records stand for the whole listing; the records between them are
  // not compared.
  int count;
  const char* first;
  const char* last;
};

std::string quoted(const char* record) { return std::string("\"") + record + '"'; }

}  // namespace

// An empty word checks both listings, and their messages are joined. A word that names neither
// gives an empty result, as if nothing was replaced.
std::string replacedlistings(const std::string& word) {
  const shippedlisting shipped[] = {
      {"KOLT", edition_KOLT, 1516, "ALUMINUM CO OF AMERICA   AA   ", "ZERO CORP-DEL            ZRO  "},
      {"BRUV", edition_BRUV, 779, "AMERICAN MEDICAL BLDGS INA    ", "CROSBY (PHILIP) ASSOCIATEZDC  "},
  };
  std::string why;
  for (const shippedlisting& s : shipped) {
    const listing& l = s.edition;
    if (!word.empty() && word != s.word) continue;
    // The count is compared first, so the end records are read only from a listing known to have
    // some.
    if (l.count == s.count && std::string(l.namentick[0]) == s.first &&
        std::string(l.namentick[l.count - 1]) == s.last)
      continue;
    const std::string w = s.word;
    why += "The " + w + " listing was replaced: listings/" + w + ".cc has " +
           std::to_string(l.count) + " records";
    if (l.count > 0)
      why += ", " + quoted(l.namentick[0]) + " to " + quoted(l.namentick[l.count - 1]);
    why += ", not the " + std::to_string(s.count) + " records, " + quoted(s.first) + " to " +
           quoted(s.last) + ", of the " + w + " edition the program comes with, which " +
           "these tests check; `git checkout listings/" + w + ".cc` brings it back.\n";
  }
  return why;
}

void shippedlistingstest::SetUp() {
  // The suite Kolt checks KOLT.
  std::string word = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  // The cast is needed because toupper is undefined for negative values. A suite called KoltPages
  // would become KOLTPAGES, match no listing and pass unchecked.
  for (char& c : word) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  const std::string why = replacedlistings(word);
  // A fatal failure in SetUp keeps GoogleTest from running the test's body.
  if (!why.empty()) FAIL() << why;
}

// A file that cannot be opened reads as empty, so a caller cannot tell it from an empty one.
std::string readfile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string newfolder(const std::string& prefix) {
  // mkdtemp writes the final name over the six X's, so it works on this string's own buffer.
  std::string t = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  return mkdtemp(t.data()) ? t : std::string();
}

std::string copytree(const std::string& source) {
  namespace fs = std::filesystem;
  const std::string t = newfolder("dev-tree");
  if (t.empty()) return {};
  for (const auto& entry : fs::directory_iterator(source)) {
    std::string name = entry.path().filename();
    // Only the top level is filtered: a hidden file or a build folder deeper in the tree is
    // copied.
    if (name.rfind("build", 0) == 0 || name[0] == '.') continue;
    fs::copy(entry.path(), fs::path(t) / name, fs::copy_options::recursive);
  }
  return t;
}

void writefile(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the file can be read straight
  // after.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Drops a CR only right before an LF: a lone CR stays, and CR CR LF becomes CR LF.
std::string withoutcr(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
      out += text[i];
  return out;
}

pagesession manpagesession(const std::string& page) {
  // Roff's escapes the page uses: \e a backslash, \- a hyphen, \& nothing.
  auto plain = [](const std::string& line) {
    // The page's \en becomes \n, which the shell's printf then turns into a line end. An escape
    // not known here keeps its backslash.
    std::string text;
    for (size_t i = 0; i < line.size(); i++) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        char c = line[++i];
        if (c == 'e') text += '\\';
        else if (c == '-') text += '-';
        else if (c != '&') text += std::string("\\") + c;
      } else {
        text += line[i];
      }
    }
    return text;
  };
  std::vector<std::string> lines;
  for (size_t at = 0; at < page.size();) {
    size_t end = page.find('\n', at);
    if (end == std::string::npos) end = page.size();
    lines.push_back(page.substr(at, end - at));
    at = end + 1;
  }
  pagesession session;
  // The first command of the section, then the first block of rows after it.
  size_t i = 0;
  while (i < lines.size() && lines[i] != ".SH INPUT FROM A FILE OR PIPE") i++;
  while (i < lines.size() && lines[i].rfind("printf ", 0) != 0) i++;
  if (i == lines.size()) return session;
  session.command = plain(lines[i]);
  while (i < lines.size() && lines[i] != ".nf") i++;
  // Starts past the .nf line itself.
  for (i++; i < lines.size() && lines[i] != ".fi"; i++) {
    // A row as the table shows it: the name field, a blank, the ticker.
    std::string row = plain(lines[i]);
    // 25 of name, a blank and 5 of ticker make 31; resize puts back blanks missing at the row's
    // end. Leaving out column 25 then gives the 30-character record.
    row.resize(31, ' ');
    session.records.push_back(row.substr(0, 25) + row.substr(26));
  }
  return session;
}

// In the third session the blanks after the first line are key presses, enough for `count`
// matches. The fourth query is 31 characters, one more than a record.
std::vector<std::string> portsessions(int count) {
  return {
      "zenith\nxxx\n\n",
      "zenith\n\x1b\n",
      " \n" + std::string(count, ' ') + "\n",
      "ZENITH NATIONAL INSURANCEZNT  X\n\n",
      "zenith\n",
  };
}
