// The Windows programs under wine: through pipes they write exactly what the
// POSIX programs write for the same input, CR LF aside; on a terminal, which
// wine makes their console, keys work as on the Windows console.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "listings/listing.h"
#include "testing/ptysession.h"
#include "testing/testing.h"

namespace {

void expectsameasposix(const std::string& exe, const std::string& posix,
                       const listing& l) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  usewine(WINEPREFIX_DIR);
  for (const std::string& input : portsessions(l.count)) {
    runresult r = runpiped({"wine", exe}, input);
    std::string want = runpiped(posix, input).out;
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(want, withoutcr(r.out)) << "input \"" << input.substr(0, 40) << '"';
    // Every line end is CR LF, as a Windows text stream writes it.
    EXPECT_EQ(withoutcr(r.out).size() + std::count(want.begin(), want.end(), '\n'),
              r.out.size());
  }
}

}  // namespace

TEST(Windows, KoltExeWritesWhatThePosixProgramWrites) {
  expectsameasposix(KOLT_PORT, KOLT_PROGRAM, edition_KOLT);
}

// A write that fails is reported in one line on standard error, status 1.
// (Standard error goes to the pipe here, standard output to /dev/full.)
TEST(Windows, AFailedWriteIsReported) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  usewine(WINEPREFIX_DIR);
  runresult r = runpiped({"sh", "-c", "wine \"$0\" 2>&1 >/dev/full", KOLT_PORT},
                         "zenith\n\n");
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << r.status;
  EXPECT_EQ(0u, r.out.find("kolt: cannot write to standard output: ")) << r.out;
  EXPECT_EQ(r.out.size() - 2, r.out.find("\r\n")) << r.out;
}

TEST(Windows, BruvExeWritesWhatThePosixProgramWrites) {
  expectsameasposix(BRUV_PORT, BRUV_PROGRAM, edition_BRUV);
}

// Wine draws its console with terminal control sequences, which the session
// leaves out; the text itself comes as UTF-8.
TEST(Windows, ConsoleKeysAdvanceOneRowAndEscEnds) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  usewine(WINEPREFIX_DIR);
  ptysession s({"wine", KOLT_PORT}, {}, true);
  const std::string prompt = "or <Enter> to exit program >";
  std::vector<std::string> rows = recordscontaining(edition_KOLT, "ZENITH");
  ASSERT_EQ(3u, rows.size());
  auto row = [&](int i) { return utf8(expectedrow(rows[i])); };

  ASSERT_NE(std::string::npos, s.expect(prompt).find(utf8(expectedbanner("KOLT"))));
  s.type("zenith\r");
  ASSERT_NE(std::string::npos, s.expect(row(0)).find(utf8(expectedhead())));
  // An arrow key is one key; Ctrl-C at the key wait is a key too.
  s.type("\x1b[B");
  EXPECT_EQ(row(1), s.expect(row(1)));
  s.type("\x03");
  EXPECT_EQ(row(2), s.expect(row(2)));
  s.type("x");
  EXPECT_NE(std::string::npos, s.expect(prompt).find(utf8(expectedfoot())));

  s.type("zenith\r");
  s.expect(row(0));
  s.type("\x1b");
  std::string ended = s.expect(prompt);
  EXPECT_EQ(0u, ended.find(utf8(expectedfoot()))) << ended;
  s.type("\r");
  EXPECT_NE(std::string::npos, s.expect("Good bye.").find("Good bye."));
  EXPECT_TRUE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 0);
}

// Keys that outlast a listing are not the unseen start of the next query.
TEST(Windows, KeysLeftFromAListingAreNotPartOfTheNextQuery) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  usewine(WINEPREFIX_DIR);
  ptysession s({"wine", KOLT_PORT}, {}, true);
  const std::string prompt = "or <Enter> to exit program >";
  std::string zenith = utf8(expectedrow(recordscontaining(edition_KOLT, "ZENITH")[0]));
  std::string abbott = utf8(expectedrow(recordscontaining(edition_KOLT, "ABBOTT")[0]));
  s.expect(prompt);
  s.type("zenith\r");
  s.expect(zenith);
  s.type("     ");  // three rows take three
  s.expect(prompt);
  s.type("abbott\r");
  EXPECT_NE(std::string::npos, s.expect(abbott).find(abbott));
}

TEST(Windows, CtrlCWhileALineIsTypedEndsWithoutFarewell) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  usewine(WINEPREFIX_DIR);
  ptysession s({"wine", KOLT_PORT}, {}, true);
  s.expect("or <Enter> to exit program >");
  s.type("zen\x03");
  std::string rest = s.expect("output that never comes");
  EXPECT_EQ(std::string::npos, rest.find("Good bye")) << rest;
  EXPECT_FALSE(s.running());
  EXPECT_FALSE(WIFEXITED(s.status()) && WEXITSTATUS(s.status()) == 0);
}
