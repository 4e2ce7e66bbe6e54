// The Windows programs, run under wine with input and output through pipes,
// write exactly what the POSIX programs write for the same input, CR LF
// aside.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "console/testing.h"
#include "listings/listing.h"

namespace {

void expectsameasposix(const std::string& exe, const std::string& posix,
                       const listing& l) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  setenv("WINEDEBUG", "-all", 1);
  setenv("WINEPREFIX", WINEPREFIX_DIR, 1);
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
  expectsameasposix(KOLT_PORT, KOLT_PROGRAM, KOLT);
}

TEST(Windows, BruvExeWritesWhatThePosixProgramWrites) {
  expectsameasposix(BRUV_PORT, BRUV_PROGRAM, BRUV);
}
