// For any input whatever, the output is the banner, then for each query
// exactly the rows of the records that contain it, in listing order, cut
// short only where ESC or the end of input says; and the run ends at the end
// of input with exit status 0.  Random sessions are checked against a plain
// model of that rule.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <random>
#include <string>

#include "listings/listing.h"
#include "testing/testing.h"

namespace {

// What the program must write for `input`, worked out the obvious way.
std::string model(const listing& l, const std::string& input) {
  std::string out = expectedbanner(l.exchange);
  size_t p = 0;
  for (;;) {
    out += expectedprompt;
    if (p >= input.size()) break;
    size_t end = input.find('\n', p);
    std::string line = input.substr(p, end == std::string::npos ? end : end - p);
    p = end == std::string::npos ? input.size() : end + 1;
    if (end != std::string::npos && !line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty()) break;
    for (char& c : line)
      if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    out += expectedhead();
    for (int i = 0; i < l.count; i++) {
      if (std::string(l.namentick[i]).find(line) == std::string::npos) continue;
      out += expectedrow(l.namentick[i]);
      if (p >= input.size() || input[p++] == '\x1b') break;
    }
    out += expectedfoot();
  }
  return out + expectedfarewell;
}

// A random session: queries of every kind, each followed by a few keys,
// and now and then cut off anywhere.
std::string randomsession(const listing& l, std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  std::string s;
  for (int queries = 1 + pick(6); queries > 0; queries--) {
    switch (pick(6)) {
      case 0: case 1: {  // a piece of a record, in any case
        std::string r = l.namentick[pick(l.count)];
        int start = pick(30), len = 1 + pick(8);
        for (char c : r.substr(start, len))
          s += pick(2) && c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
        break;
      }
      case 2:  // blanks
        s += std::string(1 + pick(2), ' ');
        break;
      case 3:  // any bytes but the line end
        for (int n = pick(40); n > 0; n--) {
          char c = static_cast<char>(pick(256));
          s += c == '\n' ? 'x' : c;
        }
        break;
      case 4:  // longer than any record
        s += std::string(31 + pick(2000), 'E');
        break;
      case 5:  // an empty line, which ends the run
        break;
    }
    s += pick(4) ? "\n" : "\r\n";
    for (int keys = pick(12); keys > 0; keys--) {
      int k = pick(10);
      s += k < 6 ? ' ' : k == 6 ? '\x1b' : static_cast<char>(pick(256));
    }
  }
  if (pick(3) == 0) s.resize(pick(static_cast<int>(s.size()) + 1));
  return s;
}

void checkrandomsessions(const std::string& program, const listing& l) {
  std::mt19937 rng(20261221);
  for (int n = 0; n < 400; n++) {
    std::string input = randomsession(l, rng);
    runresult r = runpiped(program, input);
    ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
        << "session " << n << ": status " << r.status;
    ASSERT_EQ(model(l, input), r.out) << "session " << n;
  }
}

}  // namespace

TEST(Property, KoltOutputFollowsTheInput) { checkrandomsessions(KOLT_PROGRAM, edition_KOLT); }
TEST(Property, BruvOutputFollowsTheInput) { checkrandomsessions(BRUV_PROGRAM, edition_BRUV); }
